// A designer builds a level's track with the tool: `get-points` collects the markers of the track
// pieces, `make-path` fills the Path through them, and the game loads the written scene.
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneFile.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "game/track/PathMaker.h"
#include "korvane/Core/Path.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using engine::test::ReadFileBytes;

using engine::Vector3;

// Works on a scratch copy of the assets, because the tool rewrites scene files in place. The tool
// runs as its own process, so the steps of a test share nothing but the files on disk; the base
// class supplies `world`, in which the first test builds a second path for comparison.
class PathToolScenario : public engine::test::WorldTest {
protected:
    void SetUp() override {
        // Without an overwrite option this copy throws if a file is already there, so the scratch
        // folder must not yet hold these assets.
        std::filesystem::copy(engine::test::SourceDir() / "tests/scenarios/assets/path-tool",
                              assets, std::filesystem::copy_options::recursive);
    }
    // Passes the scene as a full path and the assets folder beside it; the messages expected below
    // name the scene relative to that folder. `extra` goes last and carries options such as
    // `--object`.
    engine::test::ProcessResult Tool(const std::string& command, const std::string& scene,
                                     std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments = {command, (assets / scene).string(), "--assets",
                                              assets.string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return engine::test::RunProcess(KORVANE_TOOL_EXE, arguments);
    }

    std::filesystem::path assets = engine::test::ScratchDir() / "assets";
    // Relative to `assets`: joined to it to reach the file, and used as it stands as the scene's
    // name when the game loads it.
    const std::string track = "scenes/Track.scene.json";
};

TEST_F(PathToolScenario, GetPointsThenMakePathWriteATrackTheGameLoads) {
    const std::string original = ReadFileBytes(assets / track);
    auto collected = Tool("get-points", track);
    ASSERT_EQ(collected.exitCode, 0) << collected.errors;
    EXPECT_EQ(
        collected.out,
        "scenes/Track.scene.json: the PathMaker of \"Builder\": 3 track points collected, 3 in "
        "_trackPoints\n");
    // The second command is a new process, so the collected markers reach it through this file
    // alone. Checking the list here tells a fault in collecting from one in making the path.
    const std::string afterGetPoints = ReadFileBytes(assets / track);
    EXPECT_NE(
        afterGetPoints.find(
            R"("_trackPoints": ["#pieces/Start/Point", "#pieces/Straight/Point", "#pieces/Turn/Point"])"),
        std::string::npos)
        << afterGetPoints;

    auto made = Tool("make-path", track, {"--object", "Builder"});
    ASSERT_EQ(made.exitCode, 0) << made.errors;
    // Six points are four distinct positions with the first and the last doubled, as the expected
    // list further down spells out.
    EXPECT_EQ(made.out, "scenes/Track.scene.json: the PathMaker of \"Builder\": the Path of "
                        "\"Track\" has 6 points\n");
    const std::string written = ReadFileBytes(assets / track);
    // What the tools did not change is as the designer wrote it.
    const std::string pieces = original.substr(original.find("    {\n      \"name\": \"Pieces\""));
    // `pieces` runs from the Pieces object to the end of the file, so this compares every byte
    // from there on, spacing included. If the object were not found, `substr` would throw instead
    // of letting the check pass on nothing.
    EXPECT_TRUE(written.ends_with(pieces)) << written;
    EXPECT_NE(written.find(
                  R"({ "type": "PathCatmullRomConverter", "_path": "#track", "_resolution": 5 })"),
              std::string::npos);

    // The game loads the written scene: the path runs through the markers' world positions
    // (the Track object stands at z = 10), with a leading and a trailing control point.
    engine::AssetStore store;
    store.LoadAll(assets);
    // The scene list and the content loader are set up before the load, which asks for the scene
    // by the same relative name.
    engine::BuildSettings::SetScenes({track});
    engine::SceneFile::UseAsContentLoader(store);
    engine::Scene scene = engine::Scenes::LoadSceneImmediate(track);
    // Relies on Track being the first root object of the scene file.
    auto* path = scene.GetRootGameObjects().front()->GetComponent<korvane::Core::Path>();
    ASSERT_NE(path, nullptr);
    const std::vector<Vector3> expected = {{0, 0, -10}, {0, 0, -10}, {0, 0, -4},
                                           {0, 0, 2},   {4, 0, 2},   {4, 0, 2}};
    // Stops the test on a wrong count, since the loop below indexes the loaded path by the size of
    // `expected`.
    ASSERT_EQ(path->PointsCount(), int(expected.size()));
    auto& check = world.Create<korvane::Core::Path>("Check");
    // The length depends on the resolution, so the hand-built path must use the same one as the
    // loaded path for the two lengths to agree. The 5 checked earlier belongs to the converter
    // component, not to this value.
    check.SetResolution(4);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(path->GetPointByIndex(int(i)).Position(), expected[i]) << i;
        check.AddPoint(expected[i]);
    }
    EXPECT_FLOAT_EQ(path->Length(), check.Length());
    // Straight lines between the points would give 0 + 6 + 6 + 4 + 0 = 16: from z -10 to -4, on to
    // 2, then 4 along x, with nothing added by the doubled ends.
    EXPECT_NE(path->Length(), 16.0f)
        << "the lengths follow the curve at the path's resolution, not straight lines";

    // Running it again changes nothing.
    auto again = Tool("make-path", track);
    // This run leaves out `--object`, which works because the scene has a single PathMaker to
    // choose.
    EXPECT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_EQ(ReadFileBytes(assets / track), written);
}

TEST_F(PathToolScenario, FaultsNameTheFileAndTheObjectAndLeaveTheSceneAsItWas) {
    // The doubled comma breaks the JSON inside the first object, hence `objects[0]` in the
    // expected message. The temporary stream closes at the end of the statement, so the text is on
    // disk before the tool runs.
    std::ofstream(assets / "scenes/Broken.scene.json")
        << R"({"objects": [ {"name": "Track",, } ]})";
    std::ofstream(assets / "scenes/Plain.scene.json") << R"({"objects": [{"name": "Ground"}]})";
    // Two objects named A, one at the root and one under B, serve three cases: no choice given, a
    // name that fits both, and the path `B/A` that fits one. That last one gets past the choice
    // and fails on the unset `_tracks` instead.
    std::ofstream(assets / "scenes/Two.scene.json")
        << R"({"objects": [{"name": "A", "components": [{"type": "PathMaker"}]},
                          {"name": "B", "children": [{"name": "A", "components": [{"type": "PathMaker"}]}]}]})";
    struct Case {
        std::string command, scene;
        std::vector<std::string> extra;
        std::string message;
    };
    // The `make-path` case without options needs a track on which `get-points` has not run; the
    // fresh copy from SetUp provides it.
    const std::vector<Case> cases = {
        {"make-path",
         track,
         {"--object", "Nowhere"},
         "scenes/Track.scene.json: no object \"Nowhere\" in the scene."},
        {"make-path",
         track,
         {"--object", "Pieces/Start"},
         "scenes/Track.scene.json: \"Pieces/Start\" has no PathMaker."},
        {"get-points",
         "scenes/Plain.scene.json",
         {},
         "scenes/Plain.scene.json: no object of the scene has a PathMaker."},
        {"get-points",
         "scenes/Two.scene.json",
         {},
         "scenes/Two.scene.json: 2 objects have a PathMaker (\"A\", \"B/A\"); choose one with "
         "--object."},
        {"get-points",
         "scenes/Two.scene.json",
         {"--object", "A"},
         "scenes/Two.scene.json: 2 objects are named \"A\" (\"A\", \"B/A\"); give the path of "
         "one."},
        {"get-points",
         "scenes/Two.scene.json",
         {"--object", "B/A"},
         "scenes/Two.scene.json: the PathMaker of \"B/A\": _tracks is not set; it names the parent "
         "of the track pieces."},
        {"make-path",
         track,
         {},
         "scenes/Track.scene.json: the PathMaker of \"Builder\": PathMaker \"Builder\" has no "
         "track points to make the "
         "path from; collect them first."},
        {"make-path",
         "scenes/Broken.scene.json",
         {},
         "scenes/Broken.scene.json, field \"objects[0]\": not valid JSON: parse error at line 1"},
        {"make-path",
         "scenes/Missing.scene.json",
         {},
         "scenes/Missing.scene.json: the file cannot be opened"},
    };
    for (const auto& c : cases) {
        const std::string before = ReadFileBytes(assets / c.scene);
        auto result = Tool(c.command, c.scene, c.extra);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_TRUE(result.errors.starts_with(c.message)) << result.errors;
        // Read again after each case, so a command that fails halfway through writing is caught at
        // the case that caused it.
        EXPECT_EQ(ReadFileBytes(assets / c.scene), before) << c.message;
    }
    auto help = engine::test::RunProcess(KORVANE_TOOL_EXE, {"--help"});
    EXPECT_NE(help.out.find("make-path"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("get-points"), std::string::npos) << help.out;
}

} // namespace
