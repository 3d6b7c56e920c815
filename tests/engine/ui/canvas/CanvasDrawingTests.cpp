// What a canvas puts into the frame's 2D list: graphics in sibling order, fills cut to their
// amount, texts in their boxes, and the opacity of the groups above multiplied in.
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/Text.h"
#include "tests/engine/ui/canvas/CanvasFixture.h"

#include <vector>

namespace engine::test {
namespace {

// Adds image building and frame reading to the canvas fixture. Positions and sizes go in as canvas
// units from the bottom left, and the commands come back as pixels from the top left.
class CanvasDrawing : public CanvasTest {
protected:
    // Runs a frame first, so the result reflects all changes made up to the call. The commands are
    // copied, so a test can keep them while later frames draw anew.
    std::vector<DrawList2D::Command> Drawn() {
        world.Step(1);
        auto commands = RenderSystem::Current().overlay().commands();
        return {commands.begin(), commands.end()};
    }
    // With both anchor and pivot at the parent's bottom left, the position is that of the image's
    // own bottom left corner.
    ui::Image& ImageAt(std::string name, Vector2 position, Vector2 size, Color colour) {
        auto& image = Element(std::move(name), {0, 0}, position, size).AddComponent<ui::Image>();
        image.rectTransform().SetPivot({0, 0});
        image.SetColor(colour);
        return image;
    }
};

TEST_F(CanvasDrawing, GraphicsDrawInSiblingOrderInTopLeftPixels) {
    ImageAt("Back", {0, 0}, {1080, 1920}, Color::Blue());
    ui::Image& front = ImageAt("Front", {100, 200}, {400, 100}, Color::Red());
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].rect, Rect(0, 0, 540, 960));
    // 100 × 200 units from the bottom left are 50 × 100 pixels; the list counts y from the top.
    EXPECT_EQ(drawn[1].rect, Rect(50, 960 - 100 - 50, 200, 50));
    EXPECT_EQ(drawn[1].color, Color::Red());

    front.rectTransform().SetAsFirstSibling();
    drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].color, Color::Red()) << "the first sibling is drawn first, under the others";
    EXPECT_EQ(drawn[1].color, Color::Blue());

    front.rectTransform().SetAsLastSibling();
    front.gameObject().SetActive(false);
    drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u) << "inactive objects draw nothing";
    // The object is made active again first, so that only the disabled component can be the reason
    // for the missing command.
    front.gameObject().SetActive(true);
    front.SetEnabled(false);
    EXPECT_EQ(Drawn().size(), 1u) << "a disabled graphic draws nothing";
}

TEST_F(CanvasDrawing, AFilledImageDrawsOnlyItsFilledPartWithTheMatchingUv) {
    Texture2D texture(64, 16);
    Sprite sprite;
    sprite.texture = &texture;
    // Divided by the texture's 64 × 16 pixels, this gives a uv rectangle half the texture wide and
    // half high.
    sprite.rect = Rect(0, 8, 32, 8); // the left half of the top row of pixels
    ui::Image& bar = ImageAt("Bar", {100, 100}, {800, 80}, Color::Green());
    bar.SetSprite(&sprite);
    bar.SetType(ui::Image::Type::Filled);
    bar.SetFillAmount(0.5f);

    struct Case {
        int origin;
        Rect rect, uv;
    };
    // The bar is 400 × 40 pixels from (50, 50); the sprite's uv is (0, 0.5) to (0.5, 1).
    const Case cases[] = {
        {0, Rect(50, 960 - 90, 200, 40), Rect(0, 0.5f, 0.25f, 0.5f)},      // from the left
        {1, Rect(250, 960 - 90, 200, 40), Rect(0.25f, 0.5f, 0.25f, 0.5f)}, // from the right
    };
    // Half of 400 pixels is 200. Filled from the right, the part starts at 50 + 200 = 250 and its
    // u at 0.25, so the picture is cut at the edge instead of squeezed into the smaller rectangle.
    for (const Case& c : cases) {
        bar.SetFillOrigin(c.origin);
        const auto drawn = Drawn();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].rect, c.rect) << "origin " << c.origin;
        EXPECT_EQ(drawn[0].uv, c.uv) << "origin " << c.origin;
        EXPECT_EQ(drawn[0].texture, &texture);
    }

    // Amounts above 1 are clamped when they are set.
    bar.SetFillAmount(3);
    EXPECT_EQ(bar.fillAmount(), 1);
    bar.SetFillAmount(0);
    EXPECT_TRUE(Drawn().empty()) << "an empty bar draws nothing";
    // The fill amount is still 0 here, yet the image draws at its full 800 units, which are 400
    // pixels.
    bar.SetType(ui::Image::Type::Simple);
    EXPECT_EQ(Drawn().at(0).rect.width, 400) << "only a Filled image is cut";
}

TEST_F(CanvasDrawing, GroupOpacityMultipliesIntoEverythingBelowIt) {
    GameObject& panel = Element("Panel", {0.5f, 0.5f}, {0, 0}, {600, 600});
    auto& outer = panel.AddComponent<ui::CanvasGroup>();
    outer.SetAlpha(0.5f);
    // The image sits on the same object as the group, so this also shows that a group applies to
    // its own object and not just to the children.
    auto& background = panel.AddComponent<ui::Image>();
    background.SetColor({1, 1, 1, 0.8f});
    GameObject& inner = Element("Inner", panel.transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    inner.AddComponent<ui::CanvasGroup>().SetAlpha(0.5f);
    auto& label = Element("Label", inner.transform(), {0.5f, 0.5f}, {0, 0}, {100, 50})
                      .AddComponent<ui::Text>();
    label.SetText("Hi");
    label.SetColor({1, 0, 0, 1});

    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_FLOAT_EQ(drawn[0].color.a, 0.4f) << "0.8 × 0.5";
    // The label's own alpha is 1, and the two groups above it bring it to 1 × 0.5 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(drawn[1].color.a, 0.25f) << "nested groups multiply";
    EXPECT_EQ(drawn[1].color.r, 1) << "opacity does not darken the colour";

    // With the outer group ignored, only the inner group's own 0.5 is left for the label.
    inner.GetComponent<ui::CanvasGroup>()->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(Drawn().at(1).color.a, 0.5f);
    // This hides the background but not the label, whose group ignores the outer one. The label
    // therefore moves up to index 0.
    outer.SetAlpha(0);
    drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u) << "fully transparent graphics are skipped";
    EXPECT_EQ(RenderSystem::Current().overlay().TextOf(drawn[0]), "Hi");
}

TEST_F(CanvasDrawing, TextsDrawInTheirBoxWithTheirAnchorAndScaledFontSize) {
    auto& text = Element("Label", {0.5f, 0.5f}, {0, 0}, {400, 100}).AddComponent<ui::Text>();
    text.SetText("PLAY");
    text.SetFontSize(64);
    text.SetAlignment(TextAnchor::MiddleCenter);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, DrawList2D::Kind::Text);
    // 400 × 100 units are 200 × 50 pixels. Centred on the screen's middle at (270, 480), the box
    // starts at 270 - 100 = 170 and 480 - 25 = 455.
    EXPECT_EQ(drawn[0].rect, Rect(170, 455, 200, 50));
    EXPECT_FLOAT_EQ(drawn[0].fontSize, 32) << "font sizes are canvas units too";
    EXPECT_EQ(drawn[0].anchor, TextAnchor::MiddleCenter);
    EXPECT_EQ(RenderSystem::Current().overlay().TextOf(drawn[0]), "PLAY");
}

TEST_F(CanvasDrawing, CanvasesDrawBySortingOrderAndStopWhenDisabled) {
    ImageAt("Low", {0, 0}, {100, 100}, Color::Red());
    GameObject& otherRoot = world.Create("Popup");
    auto& popup = otherRoot.AddComponent<ui::Canvas>();
    // The popup was created after the fixture's canvas, so drawing first can't come from creation
    // order.
    popup.SetSortingOrder(-1);
    auto& under = Element("Under", otherRoot.transform(), {0, 0}, {0, 0}, {100, 100})
                      .AddComponent<ui::Image>();
    under.SetColor(Color::Green());
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].color, Color::Green()) << "the lower sorting order draws first";
    EXPECT_EQ(drawn[0].rect.width, 100) << "a canvas without a scaler has one pixel per unit";

    popup.SetEnabled(false);
    drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].color, Color::Red());
    Destroy(otherRoot);
    // The popup was already disabled, so once the fixture's canvas is inactive there is no canvas
    // left to draw.
    canvas->gameObject().SetActive(false);
    EXPECT_TRUE(Drawn().empty());
}

} // namespace
} // namespace engine::test
