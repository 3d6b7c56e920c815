/*
 * Runs the player's command-line parser on made-up flags and checks its three results: the options
 * it fills in, the text it writes to the two streams, and the optional exit code. Parse supplies
 * the program name and gathers these results into one Parsed value. No exit code means that the
 * run should go on, while 0 and 2 mean that it ends at once, after help or after a bad flag.
 */
#include "engine/app/PlayerCommandLine.h"
#include "tests/support/TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace engine::test {
namespace {

using ::testing::HasSubstr;

struct Parsed {
    std::optional<int> exitCode;
    PlayerOptions options;
    std::string out, errors;
};

// The argument pointers borrow the text of flags, which is taken by value and so lives until the
// parser has returned.
Parsed Parse(std::vector<std::string> flags) {
    std::vector<const char*> argv = {"battery-hole"};
    for (const auto& flag : flags) argv.push_back(flag.c_str());
    Parsed parsed;
    std::ostringstream out, errors;
    parsed.exitCode =
        ParsePlayerCommandLine(int(argv.size()), argv.data(), parsed.options, out, errors);
    parsed.out = out.str();
    parsed.errors = errors.str();
    return parsed;
}

TEST(PlayerCommandLine, ReadsTheFlagsIntoTheOptions) {
    // 1000000000 is the highest frame count accepted, as the error text for --frames states, so
    // this also covers the upper limit.
    const Parsed parsed = Parse(
        {"--headless", "--frames", "1000000000", "--fixed-dt", "0.02", "--window", "320x480"});
    // Tests whether a code is present, not its value, so an exit code of 0 would fail here too.
    ASSERT_FALSE(parsed.exitCode) << parsed.errors;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 1000000000);
    EXPECT_EQ(parsed.options.fixedFrameTime, 0.02);
    EXPECT_EQ(parsed.options.windowWidth, 320);
    EXPECT_EQ(parsed.options.windowHeight, 480);
}

TEST(PlayerCommandLine, ScreenshotsAtFramesAreKeptInTheOrderGiven) {
    // Frame 300 comes before 20 and frame 20 comes twice, so sorting or merging by frame would
    // show. The last value has three colons and is split at the first: frame 20, file
    // c:/odd:name.png.
    const Parsed parsed = Parse({"--screenshot-at", "300:later.png", "--screenshot-at",
                                 "20:shots/start.png", "--screenshot-at", "20:c:/odd:name.png"});
    ASSERT_FALSE(parsed.exitCode) << parsed.errors;
    using Shot = std::pair<int, std::filesystem::path>;
    EXPECT_EQ(
        parsed.options.screenshotsAt,
        (std::vector<Shot>{{300, "later.png"}, {20, "shots/start.png"}, {20, "c:/odd:name.png"}}));
}

TEST(PlayerCommandLine, ABadFlagIsOneLineNamingItAndExitCodeTwo) {
    struct Case {
        std::vector<std::string> flags;
        const char* message;
    };
    // 4294967297 is 2^32 + 1, which would pass as 1 if it were cut to 32 bits, and 1e400 is beyond
    // the range of a double. The messages are matched as parts of the output, so several give just
    // the beginning.
    const Case cases[] = {
        // A run that is not deterministic, or means nothing, must not start silently.
        {{"--fixed-dt", "nan"}, "--fixed-dt: expected a number above 0 and at most 1, not nan"},
        {{"--fixed-dt", "inf"}, "--fixed-dt: expected a number above 0 and at most 1, not inf"},
        {{"--fixed-dt", "-0.02"}, "--fixed-dt: expected a number above 0"},
        {{"--fixed-dt", "0"}, "--fixed-dt: expected a number above 0"},
        {{"--fixed-dt", "1e400"}, "--fixed-dt: expected a number above 0"},
        {{"--fixed-dt", "2"}, "--fixed-dt: expected a number above 0 and at most 1, not 2"},
        {{"--frames", "0"}, "--frames: expected a whole number from 1 to 1000000000, not 0"},
        {{"--frames", "4294967297"}, "--frames: expected a whole number from 1 to 1000000000"},
        {{"--frames", "2.5"}, "--frames: expected a whole number"},
        {{"--window", "big"}, "--window: expected WxH"},
        {{"--no-such-flag"}, "--no-such-flag"},
        {{"--screenshot", "shot.png"}, "--screenshot requires --frames"},
        {{"--screenshot-at", "shot.png"}, "expected FRAME:FILE, such as 120:start.png"},
        {{"--screenshot-at", "12:"}, "expected FRAME:FILE"},
        {{"--screenshot-at", "0:shot.png"}, "the frame: expected a whole number from 1 to"},
        {{"--screenshot-at", "x:shot.png"}, "the frame: expected a whole number"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.flags);
        EXPECT_EQ(parsed.exitCode, 2) << c.flags[0];
        EXPECT_THAT(parsed.errors, HasSubstr(c.message));
        // The prefix is the program name that Parse puts in argv[0].
        EXPECT_THAT(parsed.errors, HasSubstr("battery-hole: "));
        EXPECT_EQ(std::count(parsed.errors.begin(), parsed.errors.end(), '\n'), 1) << parsed.errors;
        // A limit such as the largest double, written out in full, would take over 300 digits.
        EXPECT_LT(parsed.errors.size(), 200u) << "limits are shown readably: " << parsed.errors;
    }
}

TEST(PlayerCommandLine, HelpListsTheFlagsAndTheExitCodesAndExitsZero) {
    const Parsed parsed = Parse({"--help"});
    // Help gives a code of 0, unlike a normal parse, which gives none, and its text goes to the
    // output stream, not the error stream.
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_THAT(parsed.out, HasSubstr("--fixed-dt"));
    EXPECT_THAT(parsed.out, HasSubstr("Exit codes: 0 success; 1 a failure while running"));
    EXPECT_THAT(parsed.out, HasSubstr("2 bad usage, broken content or a broken input script"));
    EXPECT_EQ(parsed.errors, "");
}

} // namespace
} // namespace engine::test
