// What the console's logger keeps of the application's log: the filter, the format of an entry
// and the cap on how many it keeps.
#include "engine/core/LogCapture.h"
#include "korvane/Debug/DebugLogFile.h"
#include "korvane/Debug/Logger.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace korvane::Debug::test {

using LoggerTest = engine::test::WorldTest;

// Entries are passed straight to Capture, so the stack trace is a known text and each severity can
// be tried without raising it for real.
TEST_F(LoggerTest, EachSeverityShowsItsColourAndShortNameAroundTheQuotedText) {
    auto& logger = world.Create<Logger>("Logger");
    logger._logStacktrace = true;
    struct Case {
        engine::LogType type;
        const char* colour;
        const char* shortName;
    };
    // The last row is a number outside the named severities: it must still give an entry, in
    // magenta and with an empty short name.
    const Case cases[] = {{engine::LogType::Error, "red", "E"},
                          {engine::LogType::Assert, "red", "A"},
                          {engine::LogType::Warning, "yellow", "W"},
                          {engine::LogType::Log, "white", "I"},
                          {engine::LogType::Exception, "red", "E"},
                          {static_cast<engine::LogType>(9), "magenta", ""}};
    for (const Case& c : cases) {
        logger.Clear();
        logger.Capture({c.type, "text", "at Run()\n", nullptr});
        ASSERT_EQ(logger.Logs().size(), 1u);
        // For the warning row this matches <color=yellow>[12:34:56 W] "text", then the trace on
        // its own line, then the closing tag. The time is matched by shape only, as the clock is
        // not fixed.
        const std::regex expected(std::string("<color=") + c.colour + R"(>\[\d\d:\d\d:\d\d )" +
                                  c.shortName + R"(\] "text"\nat Run\(\)\n</color>)");
        EXPECT_TRUE(std::regex_match(logger.Logs()[0], expected)) << logger.Logs()[0];
    }
    logger._logStacktrace = false;
    logger.Clear();
    logger.Capture({engine::LogType::Log, "text", "at Run()\n", nullptr});
    EXPECT_EQ(logger.Logs()[0].find("Run"), std::string::npos) << "no stack trace asked for";
}

TEST_F(LoggerTest, TheFilterDropsSeveritiesItDoesNotName) {
    auto& logger = world.Create<Logger>("Logger");
    // Set after the logger is created and read for each message, so no restart is needed.
    logger._captureLogsFromCategory = Logger::LogTypeFilter::Error;
    engine::LogCapture quiet;
    engine::Log::Warning("ignored");
    engine::Log::Info("ignored");
    engine::Log::Error("kept");
    ASSERT_EQ(logger.Logs().size(), 1u);
    EXPECT_NE(logger.Logs()[0].find("\"kept\""), std::string::npos);
}

TEST_F(LoggerTest, TheEntryPastTheMaximumDropsTheOldestAndEveryChangeIsAnnounced) {
    auto& logger = world.Create<Logger>("Logger");
    int updates = 0;
    logger.onLogUpdate.Add([&] { ++updates; });
    engine::LogCapture quiet;
    // One more than the default maximum of 100, so "entry 1" is dropped and "entry 2" becomes the
    // oldest.
    for (int i = 1; i <= 101; ++i) engine::Log::Info("entry " + std::to_string(i));
    ASSERT_EQ(logger.Logs().size(), 100u);
    EXPECT_NE(logger.Logs().front().find("\"entry 2\""), std::string::npos);
    EXPECT_NE(logger.Logs().back().find("\"entry 101\""), std::string::npos);
    // One call per entry: the 101st both adds and drops, and is still announced once.
    EXPECT_EQ(updates, 101);
    logger._maxLogsCount = 3;
    // The limit falls from 100 to 3, so this one entry drops many at once and leaves 100, 101 and
    // 102.
    engine::Log::Info("entry 102");
    ASSERT_EQ(logger.Logs().size(), 3u) << "a lowered maximum applies at the next entry";
    EXPECT_NE(logger.Logs().front().find("\"entry 100\""), std::string::npos);
    logger.Clear();
    // The 101 from before, one for "entry 102" and one for Clear.
    EXPECT_EQ(updates, 103);
}

TEST_F(LoggerTest, ADisabledLoggerHearsNothingAndAListenerThatLogsDoesNotFeedItself) {
    auto& logger = world.Create<Logger>("Logger");
    engine::LogCapture quiet;
    // The listener logs while the logger is announcing an entry. If that message were captured, it
    // would be announced in turn and the two would call each other without end.
    logger.onLogUpdate.Add([] { engine::Log::Info("from the listener"); });
    engine::Log::Info("first");
    EXPECT_EQ(logger.Logs().size(), 1u);
    logger.SetEnabled(false);
    engine::Log::Info("while disabled");
    EXPECT_EQ(logger.Logs().size(), 1u);
}

TEST_F(LoggerTest, EveryCapturedEntryAlsoGoesToTheOpenLogFileWithoutItsColour) {
    auto& logger = world.Create<Logger>("Logger");
    logger._captureLogsFromCategory = Logger::LogTypeFilter::Warning;
    const auto folder = engine::test::ScratchDir() / "data";
    // The log file is static and shared, so a test that opens it must also close it, or later
    // entries would land in this folder.
    DebugLogFile::Open(folder);
    {
        engine::LogCapture quiet;
        engine::Log::Warning("low battery");
        engine::Log::Info("not captured, not written");
    }
    DebugLogFile::Close();
    std::ostringstream text;
    text << std::ifstream(folder / DebugLogFile::CurrentName).rdbuf();
    // The whole file is matched, not searched, so a colour tag or the dropped Info line would make
    // it fail.
    EXPECT_TRUE(std::regex_match(text.str(), std::regex(R"(\[\d\d:\d\d:\d\d W\] "low battery"\n)")))
        << text.str();
}

} // namespace korvane::Debug::test
