// The screen and scene utilities authored in a scene file: their fields and references arrive,
// and values they cannot work with stop the load naming the object, the component and the field.
#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scenes.h"
#include "korvane/Components/ColliderFiller.h"
#include "korvane/Components/FramerateAdjuster.h"
#include "korvane/Components/ParticlesTargetFollow.h"
#include "korvane/Components/SafeAreaFitter.h"
#include "korvane/Components/WorldUI.h"
#include "tests/support/ContentFolderTest.h"
#include "tests/support/Near.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;
namespace components = korvane::Components;

// Writes a small content folder with a build list and one scene, so a case can load it whole or
// spoil a single field. References such as "#counter" name another object by its id.
class ScreenUtilitiesSceneTest : public engine::test::ContentFolderTest {
protected:
    // A scene of one of each utility; `changes` replaces fields of the object named by its key.
    void WriteScene(const json& changes = json::object()) {
        // The folder is emptied first, so a row of a table never loads files left by the row
        // before it.
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/Level.scene.json"}}});
        // In these nested braces a list made only of pairs that begin with a string becomes a JSON
        // object, and other lists become arrays. Wall has two colliders on purpose: naming it once
        // in the filler's list must still give one entry.
        json objects = {
            {{"name", "Counter"}, {"id", "counter"}, {"position", {4, 5, 6}}},
            {{"name", "Wall"},
             {"id", "wall"},
             {"components", {{{"type", "BoxCollider"}}, {{"type", "BoxCollider"}}}}},
            {{"name", "Coins"},
             {"components",
              {{{"type", "ParticlesTargetFollow"},
                {"_target", {{"_directReference", "#counter"}}},
                {"_maxParticlesCount", 30},
                {"_followFromLifetime", 0.5}}}}},
            {{"name", "Label"}, {"components", {{{"type", "WorldUI"}, {"_mode", 0}}}}},
            {{"name", "Walls"},
             {"components", {{{"type", "ColliderFiller"}, {"colliders", {"#wall"}}}}}},
            {{"name", "Pace"},
             {"components", {{{"type", "FramerateAdjuster"}, {"targetFramerate", 30}}}}},
            {{"name", "Safe"}, {"components", {{{"type", "SafeAreaFitter"}}}}},
        };
        // Changes go into the object's first component only, replacing a field or adding one that
        // the base scene leaves out. For example {"Label": {"_mode": 2}} overwrites the 0 above,
        // while "_positionOverrideType" is new to Coins.
        for (json& object : objects)
            if (changes.contains(object["name"]))
                for (auto& [field, value] : changes[object["name"].get<std::string>()].items())
                    object["components"][0][field] = value;
        WriteJson("scenes/Level.scene.json", {{"objects", objects}});
    }
};

TEST_F(ScreenUtilitiesSceneTest, TheUtilitiesLoadWithTheirFieldsAndReferences) {
    WriteScene();
    // Reads the files from disk, so it has to follow WriteScene and precede the loading of the
    // scene.
    engine::Content::Load(store, root);
    engine::Scenes::LoadSceneImmediate("scenes/Level.scene.json");

    auto* follow = engine::FindFirstObjectByType<components::ParticlesTargetFollow>();
    ASSERT_NE(follow, nullptr);
    // The reference has to resolve to the live object's transform, not merely be read as text;
    // hence the check of its name below.
    ASSERT_NE(follow->Target(), nullptr);
    EXPECT_EQ(follow->Target()->gameObject().name(), "Counter");
    EXPECT_EQ(follow->MaxParticlesCount(), 30);
    EXPECT_FLOAT_EQ(follow->FollowFromLifetime(), 0.5f);
    EXPECT_NE(follow->TargetedParticleSystem(), nullptr) << "the particle system it requires";

    EXPECT_EQ(engine::FindFirstObjectByType<components::WorldUI>()->_mode,
              components::WorldUI::Mode::LookAtCamera);
    // The scene gives the filler nothing but its collider list, so the green colour and the draw
    // type checked below are the defaults.
    auto* filler = engine::FindFirstObjectByType<components::ColliderFiller>();
    ASSERT_EQ(filler->colliders.size(), 1u);
    EXPECT_EQ(filler->colliders[0]->gameObject().name(), "Wall");
    EXPECT_TRUE(engine::test::Near(engine::Color(0, 1, 0, 1), filler->color));
    EXPECT_EQ(filler->drawType, components::ColliderFiller::DrawType::OnlyWhenSelected);
    // The frame rate belongs to the application, not to the component, so it is read there without
    // looking up the adjuster.
    EXPECT_EQ(engine::Application::targetFrameRate(), 30) << "set when the adjuster was created";
    // This fitter has no target in the scene, so the rectangle is expected on its own object.
    auto* safe = engine::FindFirstObjectByType<components::SafeAreaFitter>();
    EXPECT_NE(safe->GetComponent<engine::ui::RectTransform>(), nullptr);
}

TEST_F(ScreenUtilitiesSceneTest, ValuesTheUtilitiesCannotUseFailTheLoad) {
    // Each row spoils one field, and the fault has to name the object, the component's field and
    // the problem. A count of 1000 or a lifetime of 1.5 is clamped by the follower's setters at
    // run time, but in a scene file it stops the load. In the last row the reference itself
    // resolves, but Counter has no collider, so the fault names the list's entry.
    const struct {
        const char* what;
        json changes;
        const char* object;
        const char* field;
        const char* problem;
    } cases[] = {
        {"an unknown label mode",
         {{"Label", {{"_mode", 2}}}},
         "Label",
         "WorldUI._mode",
         "the mode is 2; 0 (LookAtCamera) and 1 (LookAtClosestPointAtCameraPlane) are possible"},
        {"an unknown override type",
         {{"Coins", {{"_positionOverrideType", 4}}}},
         "Coins",
         "ParticlesTargetFollow._positionOverrideType",
         "the override type is 4"},
        {"too many particles to follow",
         {{"Coins", {{"_maxParticlesCount", 1000}}}},
         "Coins",
         "ParticlesTargetFollow._maxParticlesCount",
         "the count is 1000; 0 to 512 particles can be followed"},
        {"a negative particle count",
         {{"Coins", {{"_maxParticlesCount", -1}}}},
         "Coins",
         "ParticlesTargetFollow._maxParticlesCount",
         "the count is -1"},
        {"following from beyond the end of life",
         {{"Coins", {{"_followFromLifetime", 1.5}}}},
         "Coins",
         "ParticlesTargetFollow._followFromLifetime",
         "the lifetime is 1.5; a part"},
        {"an unknown draw type",
         {{"Walls", {{"drawType", 3}}}},
         "Walls",
         "ColliderFiller.drawType",
         "the draw type is 3; 0 (DontDraw), 1 (Always) and 2 (OnlyWhenSelected) are possible"},
        {"a collider list naming something else",
         {{"Walls", {{"colliders", {"#counter"}}}}},
         "Walls (ColliderFiller)",
         "colliders[0]",
         "not a Collider"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene is written anew with only this row's change, so the spoiled value of an
        // earlier row cannot cause the expected fault.
        WriteScene(c.changes);
        engine::LogCapture log;
        ExpectLoadFault("scenes/Level.scene.json", c.object, c.field, c.problem);
    }
}

} // namespace
