/*
 * Works out which part of a texture a sprite shows and reads or writes its fields.
 */
#include "engine/render/Sprite.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

Rect Sprite::textureRect() const {
    // One side of 0 or less is enough to select the whole texture; without a texture the result is
    // a default Rect.
    if (rect.width > 0 && rect.height > 0) return rect;
    const Texture2D* image = texture.Get();
    return image ? Rect(0, 0, float(image->width()), float(image->height())) : Rect();
}

void Sprite::Reflect(Reflector& r) {
    r.Field("texture", texture);
    // Written as [x, y, width, height].
    Vector4 area(rect.x, rect.y, rect.width, rect.height);
    r.Field("rect", area);
    if (r.Reading()) rect = Rect(area.x, area.y, area.z, area.w);
    r.Field("pivot", pivot);
}

} // namespace engine

ENGINE_REGISTER_TYPE(engine::Sprite, engine::DataAsset, "Sprite", "engine.Sprite", "engine");
