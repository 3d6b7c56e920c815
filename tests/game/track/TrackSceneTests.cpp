// A track written by hand in a scene file: the path, its smoother and its maker load by type
// name with their fields and references.
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneFile.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "game/track/PathCatmullRomConverter.h"
#include "game/track/PathMaker.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::Vector3;

using TrackSceneTest = engine::test::WorldTest;

// Writes a scene file to a scratch folder, loads it through the asset store and scene loader, and
// compares the resulting components with numbers worked out from the file. Both field values and
// references between objects have to survive the trip.
TEST_F(TrackSceneTest, ATrackSceneLoadsThePathItsSmootherAndItsMaker) {
    const std::filesystem::path root = engine::test::ScratchDir() / "assets";
    std::filesystem::create_directories(root / "scenes");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // store reads it. "#" references name an object's id, optionally followed by child names.
    std::ofstream(root / "scenes/Track.scene.json") << R"({"objects": [
        {"name": "Track", "id": "track", "position": [0, 0, 10], "components": [
            {"type": "Path", "_resolution": 4, "_points": [
                {"_position": [0, 0, 0], "_rotation": [0, 0, 0]}, {"_position": [0, 0, 1], "_rotation": [0, 0, 0]},
                {"_position": [0, 0, 2], "_rotation": [0, 0, 0]}, {"_position": [0, 0, 3], "_rotation": [0, 0, 0]},
                {"_position": [0, 0, 4], "_rotation": [0, 0, 0]}]},
            {"type": "PathCatmullRomConverter", "_path": "#track", "_resolution": 2},
            {"type": "PathMaker", "_path": "#track", "_tracks": "#pieces", "_stepDistance": 2.5,
             "_whiteListPointsNames": ["Point"], "_trackPoints": ["#pieces/Piece/Point"]}]},
        {"name": "Pieces", "id": "pieces", "children": [
            {"name": "Piece", "children": [{"name": "Point", "position": [0, 0, 5]}]}]}]})";
    engine::AssetStore store;
    store.LoadAll(root);
    engine::BuildSettings::SetScenes({"scenes/Track.scene.json"});
    // The store, the scene list and the loader all have to be in place before the load below.
    engine::SceneFile::UseAsContentLoader(store);
    engine::Scene scene = engine::Scenes::LoadSceneImmediate("scenes/Track.scene.json");

    engine::GameObject* track = scene.GetRootGameObjects().front();
    auto* path = track->GetComponent<korvane::Core::Path>();
    auto* converter = track->GetComponent<game::PathCatmullRomConverter>();
    auto* maker = track->GetComponent<game::PathMaker>();
    ASSERT_TRUE(path && converter && maker);
    // Five points with the outer two as control points leave z 1 to 3, a length of 2.
    EXPECT_NEAR(path->Length(), 2.0f, 1e-5f);
    EXPECT_EQ(converter->_path.Get(), path);
    // Two segments with two samples each give 11.5, 12, 12.5 and 13.
    EXPECT_NEAR(converter->GetSmoothPathDistance(), 1.5f, 1e-5f); // world z 11.5 .. 13
    EXPECT_NEAR(converter->GetDatasAtDistance(0).Position.z, 11.5f, 1e-5f);
    EXPECT_EQ(maker->_stepDistance, 2.5f);
    ASSERT_EQ(maker->_trackPoints.size(), 1u);
    EXPECT_EQ(maker->_trackPoints[0]->position(), Vector3(0, 0, 5));
    // "Pieces" comes after the maker in the file, so references must also resolve to objects
    // listed later.
    EXPECT_EQ(maker->_tracks->name(), "Pieces");
}

} // namespace
