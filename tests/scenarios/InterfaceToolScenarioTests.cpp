// The generated model interfaces: the committed one is what the tool writes from its model, and a
// model that no longer matches the interface compiled into the program stops validation.
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::test::RunProcess;

// Relative to an assets folder, so the same string is joined to the shipped assets or a scratch
// copy, and is also looked for in the tool's error text.
const char* kModel = "levels/SceneManagerModel.asset.json";

TEST(InterfaceTool, RegeneratingTheSceneManagerInterfaceGivesTheCommittedFiles) {
    // Below a korvane/<Area> folder, as in the code base, so the source includes its header the
    // same way.
    const fs::path out = engine::test::ScratchDir() / "korvane/SceneManagement";
    fs::create_directories(out);
    auto run = RunProcess(KORVANE_TOOL_EXE,
                          {"generate-interface", (engine::test::AssetsDir() / kModel).string(),
                           "--namespace", "korvane::SceneManagement", "--out",
                           (out / "SceneManagerModelInterface.h").string()});
    // Stops here on failure, since the comparison below needs the generated files.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const fs::path committed = engine::test::SourceDir() / "korvane/SceneManagement";
    // Only the header's path was passed as --out, so this also requires the tool to write the
    // source file beside it. The comparison is byte for byte: a change in whitespace alone fails
    // it.
    for (const char* file : {"SceneManagerModelInterface.h", "SceneManagerModelInterface.cpp"})
        EXPECT_EQ(engine::test::ReadFileBytes(out / file),
                  engine::test::ReadFileBytes(committed / file))
            << file << " differs from what korvane-tool generate-interface writes from " << kModel;
}

// Replaces the first occurrence of `from` in the file.
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
    // The whole file is in memory before the stream below opens and truncates the same path.
    std::string text = engine::test::ReadFileBytes(file);
    const auto at = text.find(from);
    // A fatal assertion in a helper returns from the helper only: the test is marked failed, but
    // its caller carries on with the file unedited.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary) << text;
}

TEST(InterfaceTool, ValidateNamesTheModelTheInterfaceAndTheMemberThatNoLongerMatch) {
    // Each `from` has to be specific enough for its first occurrence to be the intended member,
    // because Edit replaces just that one. The first case therefore runs from the type line into
    // the start of the GUID: "IntProperty" alone could hit another member. The second changes only
    // the last group of a GUID, so the member is still in the model but no longer under the GUID
    // the interface looks for.
    const struct {
        const char* fault;
        const char* from;
        const char* to;
        const char* member;
        const char* problem;
    } cases[] = {
        {"another kind",
         "\"type\": \"IntProperty\",\n      \"_guid\": {\n        \"_guid\": \"3b91",
         "\"type\": \"LongProperty\",\n      \"_guid\": {\n        \"_guid\": \"3b91",
         "CurrentLevelNumber", "of type IntProperty in the interface but LongProperty"},
        {"a member missing", "\"_guid\": \"620edcd6-a49f-4db4-9c14-8a60596e5c74\"",
         "\"_guid\": \"620edcd6-a49f-4db4-9c14-000000000000\"", "BeforeLevelLoaded",
         "no member has the GUID hash 1324386352"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const fs::path assets = engine::test::ScratchDir() / "assets";
        // A previous case may have left its edited copy here. Without this, fs::copy would throw
        // on the first file that already exists, as no overwrite option is given.
        fs::remove_all(assets);
        fs::copy(engine::test::AssetsDir(), assets, fs::copy_options::recursive);
        Edit(assets / kModel, c.from, c.to);
        auto run = RunProcess(KORVANE_TOOL_EXE, {"validate", "--assets", assets.string()});
        EXPECT_EQ(run.exitCode, 2);
        // Each part is searched for on its own, so the message may order and join them freely, but
        // it has to name the model file, the interface, the model, the member and the problem.
        for (const std::string& part :
             {std::string(kModel), std::string("SceneManagerModelInterface"),
              std::string("model SceneManagerModel"), std::string(c.member),
              std::string(c.problem)})
            EXPECT_NE(run.errors.find(part), std::string::npos) << part << " in: " << run.errors;
        // The fix the message gives works: the interface regenerates from the edited model.
        auto regenerate =
            RunProcess(KORVANE_TOOL_EXE, {"generate-interface", (assets / kModel).string(),
                                          "--assets", assets.string()});
        EXPECT_EQ(regenerate.exitCode, 0) << regenerate.errors;
    }
}

TEST(InterfaceTool, RefusesWhatCannotHaveAnInterface) {
    const fs::path assets = engine::test::AssetsDir();
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"generate-interface", (assets / "levels/Levels.asset.json").string()},
         "not a data model"},
        {{"generate-interface", (assets / kModel).string(), "--namespace", "other::Place"},
         "neither korvane::<Area> nor game"},
    };
    // The second case passes a model that generates under an accepted namespace in the first test,
    // so the namespace is what gets it refused. The checks are non-fatal, so one failing case does
    // not hide the other.
    for (const auto& c : cases) {
        auto run = RunProcess(KORVANE_TOOL_EXE, c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    }
}

} // namespace
