// The example component of docs/components.md, run the way the game runs it: its scene file loads
// through the scene loader and its button calls it through the click list.
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneFile.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/canvas/Button.h"
#include "tests/game/example/Spinner.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using SpinnerTest = engine::test::WorldTest;

TEST_F(SpinnerTest, TheWindmillSceneSpinsTheBladesAndItsButtonReversesThem) {
    engine::AssetStore store;
    store.LoadAll(engine::test::SourceDir() / "tests/game/example/assets");
    engine::BuildSettings::SetScenes({"scenes/Windmill.scene.json"});
    engine::SceneFile::UseAsContentLoader(store);
    engine::Scenes::LoadSceneImmediate("scenes/Windmill.scene.json");

    auto* spinner = engine::FindFirstObjectByType<game::Spinner>();
    ASSERT_NE(spinner, nullptr);
    ASSERT_EQ(spinner->_wheel->name(), "Blades");
    EXPECT_EQ(spinner->degreesPerSecond, 90) << "the scene's value replaces the default";

    world.Step(30); // half a second of 1/60 s frames: a quarter of the way at 90 degrees a second
    EXPECT_NEAR(spinner->_wheel->localEulerAngles().y, 45, 1e-3);

    engine::FindFirstObjectByType<engine::ui::Button>()->Press();
    EXPECT_EQ(spinner->degreesPerSecond, -90)
        << "the click list reached the spinner through its object";
    world.Step(60);
    EXPECT_NEAR(spinner->_wheel->localEulerAngles().y, 315, 1e-3);
}

} // namespace
