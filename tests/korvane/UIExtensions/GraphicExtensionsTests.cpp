/*
 * Checks that the empty texture is one shared sprite whose visible rectangle lies off its texture,
 * and that an image given it holds that very sprite.
 */
#include "korvane/UIExtensions/GraphicExtensions.h"
#include "tests/engine/ui/canvas/CanvasFixture.h"

#include <gtest/gtest.h>

namespace {

using korvane::UIExtensions::GraphicExt::SetEmptyTexture;
using korvane::UIExtensions::GraphicExt::TransparentTexture;

using GraphicExtTest = engine::test::CanvasTest;

TEST_F(GraphicExtTest, TheEmptyTextureIsOneSpriteShownThroughARectangleOutsideItsTexture) {
    engine::Sprite& sprite = TransparentTexture();
    EXPECT_EQ(&sprite, &TransparentTexture()) << "made once";
    ASSERT_TRUE(sprite.texture);
    EXPECT_EQ(sprite.texture->width(), 100);
    EXPECT_EQ(sprite.texture->height(), 100);
    // Starting at -100 and 100 wide, the rectangle ends at 0 on both axes, so it overlaps no
    // texel.
    EXPECT_EQ(sprite.rect, engine::Rect(-100, -100, 100, 100));
    EXPECT_EQ(sprite.pivot, engine::Vector2(0.5f, 0.5f));

    auto& image = Element("Image", {0, 0}, {0, 0}, {10, 10}).AddComponent<engine::ui::Image>();
    SetEmptyTexture(image);
    EXPECT_EQ(image.sprite(), &sprite);
}

} // namespace
