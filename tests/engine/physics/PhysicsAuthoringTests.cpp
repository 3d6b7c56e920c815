// Physics components and settings written in asset files, as designers author them.
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneFile.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/Scenes.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine::test {
namespace {

class PhysicsAuthoringTest : public WorldTest {
protected:
    std::filesystem::path root = ScratchDir() / "assets";
    AssetStore store;

    void Write(const std::string& relative, const std::string& text) {
        const auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // LoadAll reads the directory. The parent directories must exist first, because an
        // ofstream does not create them.
        std::ofstream(path) << text;
    }
};

TEST_F(PhysicsAuthoringTest, ScenesAuthorCollidersBodiesAndTheLayerMatrix) {
    Write("settings/Physics.asset.json",
          R"({"type": "PhysicsSettings", "gravity": [0, -20, 0], "ignoredLayerPairs": [[6, 0]]})");
    // Zone, Crate and Ghost share one centre, so both bodies overlap the trigger from the start
    // and only the pair [6, 0] keeps Ghost out of the journal. Crate has gravity off, so the
    // authored -20 does not carry it out of the zone.
    Write("scenes/Yard.scene.json", R"({"objects": [
        {"name": "Zone", "position": [0, 2, 0],
         "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 4, 0.5]}]},
        {"name": "Crate", "position": [0, 2, 0],
         "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
                        {"type": "Rigidbody", "mass": 3, "useGravity": false}]},
        {"name": "Ghost", "layer": 6, "position": [0, 2, 0],
         "components": [{"type": "SphereCollider", "radius": 0.25}, {"type": "Rigidbody", "isKinematic": true}]},
        {"name": "Outline", "components": [{"type": "PolygonCollider2D", "offset": [1, 0],
         "paths": [[[0, 0], [0, 4], [4, 4], [4, 0]], [[1, 1], [1, 3], [3, 3], [3, 1]]]}]}]})");
    store.LoadAll(root);
    BuildSettings::SetScenes({"scenes/Yard.scene.json"});
    SceneFile::UseAsContentLoader(store);
    Scene scene = Scenes::LoadSceneImmediate("scenes/Yard.scene.json");
    // Root objects are looked up by their order in the scene text: 0 is Zone, 1 is Crate and 3 is
    // Outline. The journal is added before the first step, otherwise the enter would go
    // unrecorded.
    auto& journal = scene.GetRootGameObjects()[0]->AddComponent<TriggerJournal>();
    world.Step(3);

    EXPECT_EQ(journal.Count("enter Crate"), 1);
    EXPECT_EQ(journal.Count("enter Ghost"), 0); // layer 6 does not meet layer 0
    EXPECT_NEAR(PhysicsWorld::Current().gravity().y, -20.0f, 1e-5f);
    auto* crate = scene.GetRootGameObjects()[1]->GetComponent<Rigidbody>();
    EXPECT_EQ(crate->mass(), 3.0f);
    EXPECT_FALSE(crate->useGravity());
    auto* outline = scene.GetRootGameObjects()[3]->GetComponent<PolygonCollider2D>();
    EXPECT_EQ(outline->pathCount(), 2);
    // A polygon with holes splits into (points + 2 × holes - 2) triangles. Here that is 8 + 2 - 2
    // = 8, with three indices each.
    EXPECT_EQ(outline->CreateMesh(false, false)->triangles().size(), 8u * 3u);
}

} // namespace
} // namespace engine::test
