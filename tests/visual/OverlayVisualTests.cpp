// Draws the frame's 2D list in this process through the OpenGL renderer (Dear ImGui) on SDL's
// offscreen driver and reads the pixels back: plain and textured rectangles at their places (the
// texture the right way up), a 36 px text inside its box, and an immediate-mode button over a
// document's element.
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIDocument.h"
#include "engine/ui/immediate/GUI.h"
#include "tests/visual/OffscreenWindowTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::test {
namespace {

class Overlay : public OffscreenWindowTest {
protected:
    static constexpr int kSize = 256;
    Connection drawing;

    void SetUp() override { OpenWindow(kSize, kSize); }
    void Draw(std::function<void(DrawList2D&)> draw) {
        drawing = RenderSystem::Current().drawingOverlay.Connect(std::move(draw));
        CaptureNextFrame();
        ASSERT_EQ(image.width, kSize);
    }
    // r, g, b at the pixel x, y from the top left.
    Vector3 At(int x, int y) const { return PixelFromTop(x, y); }
    bool Dark(int x, int y) const {
        const Vector3 c = At(x, y);
        return c.x < 100 && c.y < 100 && c.z < 100;
    }
};

TEST_F(Overlay, PlainAndTexturedRectanglesLandAtTheirPixels) {
    // Bottom row red, green; top row blue, white (rows are stored bottom first).
    Texture2D texture(2, 2);
    texture.SetPixel(0, 0, {255, 0, 0, 255});
    texture.SetPixel(1, 0, {0, 255, 0, 255});
    texture.SetPixel(0, 1, {0, 0, 255, 255});
    texture.SetPixel(1, 1, {255, 255, 255, 255});
    Draw([&](DrawList2D& list) {
        list.AddRect({10, 20, 50, 30}, Color::Red());
        list.AddRect({100, 100, 40, 40}, Color::White(), &texture);
        list.PushClip({0, 200, 256, 20});
        list.AddRect({0, 190, 256, 60}, Color::Green()); // only rows 200..219 show
        list.PopClip();
    });
    EXPECT_EQ(At(10, 20), Vector3(255, 0, 0));
    EXPECT_EQ(At(59, 49), Vector3(255, 0, 0));
    EXPECT_EQ(At(60, 20), Vector3(0, 0, 0)) << "right of the rectangle";
    EXPECT_EQ(At(10, 50), Vector3(0, 0, 0)) << "below the rectangle";

    EXPECT_EQ(At(102, 102), Vector3(0, 0, 255)) << "the image's top left is its top row";
    EXPECT_EQ(At(137, 102), Vector3(255, 255, 255));
    EXPECT_EQ(At(102, 137), Vector3(255, 0, 0)) << "the first stored row is the bottom";
    EXPECT_EQ(At(137, 137), Vector3(0, 255, 0));

    EXPECT_EQ(At(128, 195), Vector3(0, 0, 0)) << "clipped away";
    EXPECT_EQ(At(128, 205), Vector3(0, 255, 0));
    EXPECT_EQ(At(128, 225), Vector3(0, 0, 0)) << "clipped away";

    // An edited texture is uploaded again.
    texture.SetPixel(0, 1, {255, 0, 255, 255});
    Draw([&](DrawList2D& list) { list.AddRect({100, 100, 40, 40}, Color::White(), &texture); });
    EXPECT_EQ(At(102, 102), Vector3(255, 0, 255));
    EXPECT_EQ(At(10, 20), Vector3(0, 0, 0)) << "only this frame's drawing";
}

TEST_F(Overlay, ATextAt36PixelsIsDrawnInsideItsBox) {
    ASSERT_FALSE(Font::Default().IsBuiltIn()) << "DejaVu Sans is not installed (fonts-dejavu-core)";
    const Rect box{20, 100, 216, 60};
    const Vector2 size = MeasureText("Hello", 36);
    Draw([&](DrawList2D& list) {
        list.AddRect({0, 0, float(kSize), float(kSize)}, {0.9f, 0.9f, 0.9f, 1});
        list.AddText(box, "Hello", 36, Color::Black(), TextAnchor::MiddleCenter);
    });
    int inside = 0, outside = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (!Dark(x, y)) continue;
            box.Contains({float(x) + 0.5f, float(y) + 0.5f}) ? ++inside : ++outside;
        }
    EXPECT_GT(inside, 100) << "the glyphs' strokes";
    EXPECT_EQ(outside, 0);
    // Centred: the dark pixels stay within the measured text's extent around the box centre.
    const float left = box.center().x - size.x / 2 - 1, right = box.center().x + size.x / 2 + 1;
    for (int y = int(box.y); y < int(box.yMax()); ++y) {
        EXPECT_FALSE(Dark(int(left) - 1, y));
        EXPECT_FALSE(Dark(int(right) + 1, y));
    }
    EXPECT_EQ(At(5, 5), Vector3(230, 230, 230)) << "the light rectangle";
}

class ReloadButton : public Component {
public:
    void OnGUI() override {
        GUIStyle style = GUIStyle::button();
        style.fontSize = 36;
        GUI::Button({28, 100, 200, 60}, "Reload", style);
    }
};

TEST_F(Overlay, AnImmediateModeButtonDrawsOverTheDocumentsBelowIt) {
    // The document's 1080 x 1920 panel shows at 256 / 1920 of its size, centred across.
    auto& document = world.Create<UIDocument>("Panel");
    document.rootVisualElement()->SetStyle([](Style& s) {
        s.backgroundColor = Color{0, 0, 0.5f, 1};
    });
    world.Create<ReloadButton>("Overlay");
    Draw([](DrawList2D&) {});
    EXPECT_EQ(At(30, 102), Vector3(89, 89, 89)) << "the button's face";
    EXPECT_EQ(At(100, 20), Vector3(0, 0, 128)) << "the document's root";
    EXPECT_EQ(At(40, 20), Vector3(0, 0, 0)) << "beside the fitted panel";
    EXPECT_GT(BrightPixelsFromTop(28, 100, 228, 160, 180), 80) << "the label's strokes on the face";
}

} // namespace
} // namespace engine::test
