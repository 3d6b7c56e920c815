/*
 * Turns a CLI11 parse into either "go on" or an exit code, and builds validators for numeric
 * flags. A validator returns an empty string to accept the text, or else the message that
 * ParseCommandLine prints after the program's name when the parse throws.
 */
#include "engine/app/CommandLine.h"

#include "engine/app/ExitCode.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {

std::optional<int> ParseCommandLine(CLI::App& app, int argc, const char* const* argv,
                                    std::ostream& out, std::ostream& errors) {
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& done) {
        // CLI11 derives Success from ParseError, so this handler must stay first; otherwise --help
        // would be reported as bad usage.
        return app.exit(done, out, errors) == 0 ? kExitOk : kExitBadInput;
    } catch (const CLI::ParseError& error) {
        errors << app.get_name() << ": " << error.what() << " (--help lists the flags)\n";
        return kExitBadInput;
    }
}

namespace {
// A limit as people write it (1, 0.5), not a double's full expansion.
std::string Readable(double value) {
    std::ostringstream text;
    // With 15 significant digits 0.1 prints as 0.1; 17 would show 0.10000000000000001.
    text.precision(15);
    text << value;
    return text.str();
}

// Accepts the text only when the whole of it is the number.
template <class Number> bool ParseAll(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [stop, fault] = std::from_chars(text.data(), end, value);
    // "12abc" stops early and fails, as do empty text, a leading space or plus sign, and a number
    // too large for the type.
    return fault == std::errc() && stop == end;
}
} // namespace

CLI::Validator WholeNumberFromTo(long long minimum, long long maximum) {
    const std::string expected = "expected a whole number from " + std::to_string(minimum) +
                                 " to " + std::to_string(maximum);
    return CLI::Validator(
        [=](std::string& text) {
            long long value = 0;
            return ParseAll(text, value) && value >= minimum && value <= maximum
                       ? std::string()
                       : expected + ", not " + text;
        },
        "INT " + std::to_string(minimum) + ".." + std::to_string(maximum));
}

CLI::Validator PositiveNumberUpTo(double maximum) {
    const std::string expected = "expected a number above 0 and at most " + Readable(maximum);
    return CLI::Validator(
        [=](std::string& text) {
            double value = 0;
            // from_chars also reads "inf" and "nan", so parsing alone does not keep them out.
            return ParseAll(text, value) && std::isfinite(value) && value > 0 && value <= maximum
                       ? std::string()
                       : expected + ", not " + text;
        },
        "NUMBER (0, " + Readable(maximum) + "]");
}

} // namespace engine
