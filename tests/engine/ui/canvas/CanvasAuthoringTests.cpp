// A scene file declares a canvas with a button whose click list calls a method of another object's
// component.
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneFile.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Text.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine::test {
namespace {

// Counts how often Open is called. The scene file refers to it purely by strings, so both the type
// and the method have to be registered below.
struct MenuProbe final : Component {
    int opened = 0;
    void Open() { ++opened; }
};

} // namespace
} // namespace engine::test

// The registrations stand at global scope with full names, which is why the namespaces are closed
// above and opened again below. The first string is the name that the scene file gives as the
// component's "type".
ENGINE_REGISTER_TYPE(engine::test::MenuProbe, engine::Component, "CanvasAuthoringMenuProbe",
                     "tests.CanvasAuthoringMenuProbe", "tests");
// Makes Open reachable by its name, which is all that the click list in the file has.
ENGINE_REGISTER_METHOD(engine::test::MenuProbe, Open);

namespace engine::test {
namespace {

TEST_F(WorldTest, ASceneFileDeclaresACanvasWithAButtonAndItsClickList) {
    const auto root = ScratchDir() / "assets";
    std::filesystem::create_directories(root / "scenes");
    // The click target "#menu" refers to the object's "id", not to its name "Menu". The stream is
    // a temporary, so it is closed at the end of this statement and the file is complete before
    // the store reads it.
    std::ofstream(root / "scenes/Menu.scene.json") << R"({ "objects": [
      { "name": "Menu", "id": "menu", "components": [ { "type": "CanvasAuthoringMenuProbe" } ] },
      { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
      { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" },
                                         { "type": "CanvasScaler", "matchWidthOrHeight": 0 } ],
        "children": [
          { "name": "Play", "components": [
              { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                "anchoredPosition": [0, 200], "sizeDelta": [600, 160] },
              { "type": "Image", "color": "#2E7D32" },
              { "type": "Button", "onClick": { "calls": [ { "target": "#menu", "method": "Open" } ] } } ],
            "children": [
              { "name": "Label", "components": [
                  { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                  { "type": "Text", "text": "PLAY", "fontSize": 64, "alignment": 4 } ] } ] } ] } ] })";
    AssetStore store;
    store.LoadAll(root);
    // The scene's path is relative to the folder the store was loaded from. The scene list and the
    // loader are both set before the load that relies on them.
    BuildSettings::SetScenes({"scenes/Menu.scene.json"});
    SceneFile::UseAsContentLoader(store);
    Scenes::LoadSceneImmediate("scenes/Menu.scene.json");
    world.Step(1);

    const auto commands = RenderSystem::Current().overlay().commands();
    // Only the button's image and the label's text draw. The other objects add no commands.
    ASSERT_EQ(commands.size(), 2u);
    // 540 pixels wide: half a pixel per unit; the button's bottom is 100 pixels up.
    EXPECT_EQ(commands[0].rect, Rect(120, 960 - 100 - 80, 300, 80));
    // Anchors from 0 to 1 with no size difference stretch the label over its parent.
    EXPECT_EQ(commands[1].rect, commands[0].rect) << "the label fills the button";
    EXPECT_EQ(RenderSystem::Current().overlay().TextOf(commands[1]), "PLAY");

    auto* button = FindFirstObjectByType<ui::Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->onClick().calls.size(), 1u);
    // The id in the file has been resolved to the live object.
    EXPECT_EQ(button->onClick().calls[0].target.Get()->name(), "Menu");
    EXPECT_EQ(button->onClick().calls[0].method, "Open");
    int clicks = 0;
    // A listener added at run time joins the calls declared in the file, so one click should run
    // both.
    button->onClick().AddListener([&] { ++clicks; });
    // Here y counts from the bottom: 120 lies within the button's 100 to 180, and x 270 within 120
    // to 420. Press and release are pushed before a single step, and together they still make one
    // click.
    InputSystem::Current().Push(InputEvent::Pointer(InputEvent::Kind::PointerDown, 0, {270, 120}));
    InputSystem::Current().Push(InputEvent::Pointer(InputEvent::Kind::PointerUp, 0, {270, 120}));
    world.Step(1);
    EXPECT_EQ(clicks, 1) << "the label's press bubbles to the button";
    EXPECT_EQ(FindFirstObjectByType<MenuProbe>()->opened, 1)
        << "the call named on the object reaches its component";
}

} // namespace
} // namespace engine::test
