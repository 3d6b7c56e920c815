#pragma once
// The exit codes of the game and the tools, in the scheme common command-line programs use.
namespace engine {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed =
    1; // something went wrong while running (a screenshot could not be made)
inline constexpr int kExitBadInput =
    2; // bad usage (a flag), broken content or a broken input script

// The line `--help` ends with.
inline constexpr const char* kExitCodesHelp = "Exit codes: 0 success; 1 a failure while running "
                                              "(such as a screenshot that could not be made); "
                                              "2 bad usage, broken content or a broken input "
                                              "script (the message names the flag, or the file, "
                                              "object and field).";

} // namespace engine
