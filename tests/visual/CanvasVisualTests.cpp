// Draws a canvas through the OpenGL renderer on SDL's offscreen driver (no X server) and reads the
// pixels back: a button with its label and a half-filled bar, each where its anchors put it.
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Text.h"
#include "tests/visual/OffscreenWindowTest.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class CanvasOnScreen : public OffscreenWindowTest {
protected:
    Transform* canvas = nullptr;

    void SetUp() override {
        OpenWindow(270, 480); // a quarter of the reference layout: one canvas unit is 0.25 pixels
        if (HasFatalFailure()) return;
        camera = &world.Create<Camera>("Main Camera");
        camera->SetBackgroundColor(Color::Black());
        GameObject& root = world.Create("Canvas");
        root.AddComponent<ui::Canvas>();
        root.AddComponent<ui::CanvasScaler>();
        canvas = &root.transform();
    }
    GameObject& Element(std::string name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                        Vector2 position, Vector2 size) {
        GameObject& object = world.Create(std::move(name), parent);
        auto& rect = ui::RectTransform::Of(object);
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return object;
    }
    void Draw() { CaptureNextFrame(); }
    // r, g, b at a screen pixel (origin bottom-left).
    Vector3 At(int x, int y) const { return PixelFromBottom(x, y); }
};

TEST_F(CanvasOnScreen, AButtonWithItsLabelAndAHalfFilledBarAppearAtTheirPlaces) {
    // A green 600 × 200 button centred 400 units above the bottom: 150 × 50 pixels from (60, 75).
    GameObject& button = Element("Play", *canvas, {0.5f, 0}, {0.5f, 0}, {0, 400}, {600, 200});
    button.AddComponent<ui::Image>().SetColor(Color::Green());
    button.AddComponent<ui::Button>();
    auto& label = Element("Label", button.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0})
                      .AddComponent<ui::Text>();
    label.SetText("PLAY");
    label.SetFontSize(120); // 30 pixels
    label.SetAlignment(TextAnchor::MiddleCenter);
    // A grey bar across the top (800 × 80 units, 200 × 20 pixels from (35, 420)), half filled red.
    GameObject& bar = Element("Bar", *canvas, {0.5f, 1}, {0.5f, 1}, {0, -200}, {800, 80});
    bar.AddComponent<ui::Image>().SetColor({0.3f, 0.3f, 0.3f, 1});
    auto& fill =
        Element("Fill", bar.transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}).AddComponent<ui::Image>();
    fill.SetColor(Color::Red());
    fill.SetType(ui::Image::Type::Filled);
    fill.SetFillAmount(0.5f);
    Draw();
    ASSERT_EQ(image.width, 270);
    ASSERT_EQ(Screen::width(), 270);

    EXPECT_EQ(At(65, 80), Vector3(0, 255, 0)) << "the button's corner, clear of its label";
    EXPECT_EQ(At(205, 120), Vector3(0, 255, 0));
    EXPECT_EQ(At(55, 100), Vector3(0, 0, 0)) << "left of the button";
    EXPECT_EQ(At(135, 130), Vector3(0, 0, 0)) << "above the button";
    EXPECT_GT(BrightPixelsFromBottom(100, 85, 170, 115, 200), 30)
        << "the white label is drawn over the button's middle";
    EXPECT_EQ(BrightPixelsFromBottom(60, 75, 95, 125, 200), 0)
        << "the label sits in the middle, not at the edge";

    EXPECT_EQ(At(40, 430), Vector3(255, 0, 0)) << "the filled half of the bar";
    EXPECT_EQ(At(130, 430), Vector3(255, 0, 0));
    EXPECT_EQ(At(140, 430), Vector3(77, 77, 77)) << "the empty half shows the bar's background";
    EXPECT_EQ(At(230, 430), Vector3(77, 77, 77));
    EXPECT_EQ(At(30, 430), Vector3(0, 0, 0)) << "left of the bar";

    fill.SetFillAmount(1);
    Draw();
    EXPECT_EQ(At(230, 430), Vector3(255, 0, 0)) << "a full bar";
}

} // namespace
} // namespace engine::test
