#pragma once
// Command-line parsing shared by the game and the tools, so every program answers bad usage the
// same way: one line naming the flag, exit code 2 (ExitCode.h); --help prints the help and exits 0.
#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>

namespace engine {

// Parses into the options bound to `app`. Returns nullopt when the program should go on, else its
// exit code (the help or the error is printed then).
std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv,
                                    std::ostream& out, std::ostream& errors);

// A whole number from minimum to maximum (in those words, when it is not one).
CLI::Validator WholeNumberFromTo(long long minimum, long long maximum);
// A finite number above zero and at most `maximum` (rejects nan, inf, zero and negatives).
CLI::Validator PositiveNumberUpTo(double maximum);

} // namespace engine
