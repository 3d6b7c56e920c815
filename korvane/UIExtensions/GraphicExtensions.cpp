#include "korvane/UIExtensions/GraphicExtensions.h"

#include "engine/core/Immortal.h"
#include "engine/render/Texture2D.h"

namespace korvane::UIExtensions {

namespace {

// Immortal: images may still point at the sprite while static destructors run at exit.
struct TransparentSprite {
    engine::Texture2D texture{100, 100};
    engine::Sprite sprite;

    TransparentSprite() {
        sprite.SetName("TransparentTexture");
        sprite.texture = engine::Ref<engine::Texture2D>(texture);
        sprite.rect = engine::Rect(-100, -100, 100, 100);
        sprite.pivot = {0.5f, 0.5f};
    }
};

} // namespace

engine::Sprite& GraphicExt::TransparentTexture() {
    return engine::Immortal<TransparentSprite>().sprite;
}

void GraphicExt::SetEmptyTexture(engine::ui::Image& image) {
    image.SetSprite(&TransparentTexture());
}

} // namespace korvane::UIExtensions
