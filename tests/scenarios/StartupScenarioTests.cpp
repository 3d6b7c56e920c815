/*
 * Runs the game as a child process on a copy of the shipped assets and judges it by exit code,
 * output and error text. The fixture makes the copy before each test, a test may then overwrite
 * files in it, and Play starts the executable for five fixed steps. Files must be written before
 * Play, since the process reads them as it starts. Broken content and bad flags must end with code
 * 2, a null subsystem entry with 0.
 */
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::test::RunProcess;

class StartupScenario : public ::testing::Test {
protected:
    std::filesystem::path assets = engine::test::ScratchDir() / "assets";

    void SetUp() override {
        // With only the recursive option, copying onto a file that already exists throws, so the
        // target must not hold an earlier copy.
        std::filesystem::copy(engine::test::AssetsDir(), assets,
                              std::filesystem::copy_options::recursive);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((assets / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the game is launched. An existing file is replaced whole.
        std::ofstream(assets / relative) << text;
    }
    engine::test::ProcessResult Play(std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments = {
            "--headless",    "--frames",   "5",
            "--fixed-dt",    "0.02",       "--assets",
            assets.string(), "--data-dir", (assets.parent_path() / "data").string()};
        // Extra flags go last, so a case can repeat a flag: with --fixed-dt nan the process gets
        // 0.02 first and nan after it.
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunProcess(BATTERY_HOLE_EXE, arguments);
    }
};

TEST_F(StartupScenario, TheSampleContentStartsAndRunsHeadless) {
    auto result = Play();
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(result.out.find("started scenes/Init.scene.json"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("ran 5 frames"), std::string::npos) << result.out;
}

TEST_F(StartupScenario, BrokenContentStopsWithExitCodeTwoAndOneMessageNamingTheFault) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"settings/SubSystems.asset.json",
         R"({"type": "SubSystemsProjectSettings", "_subSystems": [)",
         "settings/SubSystems.asset.json, field \"_subSystems[0]\": not valid JSON: parse error at "
         "line 1"},
        {"scenes/Init.scene.json",
         "{\"objects\": [{\"name\": \"Cam\",\n  \"position\": [0, 1e400, 0]}]}",
         "scenes/Init.scene.json, field \"objects[0].position[1]\": number out of range at line 2, "
         "column 19: 1e400"},
        {"settings/Extra.asset.json", R"({"type": "NoSuchSettings"})",
         "settings/Extra.asset.json: object \"Extra\", field \"type\": unknown type "
         "\"NoSuchSettings\""},
        {"settings/SubSystems.asset.json",
         R"({"type": "SubSystemsProjectSettings", "_subSystems": ["0d3b5f0a-1111-4a2b-8c3d-000000000001"]})",
         "settings/SubSystems.asset.json: object \"SubSystems\", field \"_subSystems[0]\": no "
         "asset has the GUID"},
        {"settings/SubSystems.asset.json",
         R"({"type": "SubSystemsProjectSettings", "_subSystems": 3})",
         "settings/SubSystems.asset.json: object \"SubSystems\", field \"_subSystems\": expected "
         "an array"},
        {"scenes/Init.scene.json",
         R"({"objects": [{"name": "Cam", "components": [{"type": "Nope"}]}]})",
         "scenes/Init.scene.json: object \"Cam\", field \"components[0].type\": unknown type "
         "\"Nope\""},
        {"build.json", R"({"scenes": ["scenes/Missing.scene.json"]})",
         "build.json, field \"scenes[0]\": no scene file"},
    };
    for (const Case& c : cases) {
        // Each case breaks a fresh copy. Otherwise Extra.asset.json from the third case would
        // still be there for the later ones, and SetUp would throw on the files already in place.
        std::filesystem::remove_all(assets);
        SetUp();
        Write(c.file, c.text);
        auto result = Play();
        EXPECT_EQ(result.exitCode, 2) << c.file << ": " << result.out << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
        // Exactly one newline means one complete line, so a second fault or a repeated report
        // fails here.
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_EQ(result.out.find("started"), std::string::npos)
            << "nothing starts: " << result.out;
    }
}

// One scheme for every way a run can be refused before it starts: exit code 2 and one line.
TEST_F(StartupScenario, BadFlagsAndBrokenInputScriptsStopWithExitCodeTwoAndOneLine) {
    const auto script = (assets.parent_path() / "script.json").string();
    std::ofstream(script)
        << "{\"events\": [\n  {\"frame\": 1, \"type\": \"move\", \"position\": [1e400, 0]}]}";
    struct Case {
        std::vector<std::string> flags;
        std::string message;
    };
    const Case cases[] = {
        {{"--fixed-dt", "nan"},
         "battery-hole: --fixed-dt: expected a number above 0 and at most 1, not nan"},
        {{"--no-such-flag"},
         "battery-hole: The following argument was not expected: --no-such-flag"},
        {{"--input-script", script},
         "battery-hole: broken input script: " + script +
             ", field \"events[0].position[0]\": number out of range at line 2, column 45: 1e400 "
             "is beyond what a double holds"},
    };
    for (const Case& c : cases) {
        auto result = Play(c.flags);
        EXPECT_EQ(result.exitCode, 2) << c.flags[0] << ": " << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    }
}

TEST_F(StartupScenario, HelpNamesTheExitCodesAndExitsZero) {
    auto result = RunProcess(BATTERY_HOLE_EXE, {"--help"});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(result.out.find("Exit codes: 0 success"), std::string::npos) << result.out;
}

TEST_F(StartupScenario, AnEmptySubsystemEntryIsLoggedWithItsIndexAndTheGameGoesOn) {
    // A null entry is let through, unlike a GUID that no asset has, which stops the start with
    // code 2. The logged index counts from 0.
    Write("settings/SubSystems.asset.json",
          R"({"type": "SubSystemsProjectSettings", "_subSystems": [null]})");
    auto result = Play();
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    // The streams are joined, so the check holds whichever one the log goes to.
    EXPECT_NE((result.out + result.errors)
                  .find("SubSystem at index 0 is null! Check your project settings."),
              std::string::npos)
        << result.out << result.errors;
    EXPECT_NE(result.out.find("ran 5 frames"), std::string::npos);
}

} // namespace
