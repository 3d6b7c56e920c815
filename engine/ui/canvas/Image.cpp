/*
 * Draws a sprite region or a plain coloured rectangle, cut down first when the image is filled.
 * Draw gets the texture and its uv region, lets the fill trim the rectangle and uv together, then
 * adds one quad in list space unless nothing would show.
 */
#include "engine/ui/canvas/Image.h"

#include "engine/math/Mathf.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/DrawList2D.h"

ENGINE_REGISTER_TYPE(engine::ui::Image, engine::ui::Graphic, "Image", "engine.UI.Image", "engine");

namespace engine::ui {

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

// Shrinks both rectangles in place by the same fraction, so the picture is cropped, not squeezed.
// A rectangle at x 0, 200 wide, filled 0.25 from the right becomes x 150, width 50, while a full
// uv becomes x 0.75, width 0.25.
void Image::FilledPart(Rect& rect, Rect& uv) const {
    if (_type != Type::Filled) return;
    const int axis = _fillMethod == FillMethod::Vertical ? 1 : 0;
    // Origin 1 (right, top) fills from the far end.
    const bool fromFar = _fillOrigin == 1;
    float* position[2] = {&rect.x, &rect.y};
    float* size[2] = {&rect.width, &rect.height};
    float* uvPosition[2] = {&uv.x, &uv.y};
    float* uvSize[2] = {&uv.width, &uv.height};
    if (fromFar) {
        *position[axis] += *size[axis] * (1 - _fillAmount);
        *uvPosition[axis] += *uvSize[axis] * (1 - _fillAmount);
    }
    *size[axis] *= _fillAmount;
    *uvSize[axis] *= _fillAmount;
}

// Without a sprite or texture the uv stays the full 0..1 square. Otherwise pixels are divided by
// the texture size: a region at x 64, 128 wide, in a 256 wide texture gives x 0.25, width 0.5.
const Texture2D* Image::TextureOf(const Sprite* sprite, Rect& uv) {
    uv = Rect(0, 0, 1, 1);
    const Texture2D* texture = sprite ? sprite->texture.Get() : nullptr;
    if (!texture) return nullptr;
    const Rect pixels = sprite->textureRect();
    const float width = float(texture->width()), height = float(texture->height());
    uv = Rect(pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height);
    return texture;
}

void Image::Draw(const GraphicDrawContext& context) const {
    Rect area = context.rect;
    Rect uv;
    const Texture2D* texture = TextureOf(_sprite.Get(), uv);
    FilledPart(area, uv);
    const Color colour = DrawnColor(context.alpha);
    // An invisible image (a touch surface) still takes the pointer but costs the list nothing.
    if (area.width <= 0 || area.height <= 0 || colour.a <= 0) return;
    context.list.AddRect(context.ToList(area), colour, texture, uv);
}

void Image::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("sprite", _sprite);
    r.Field("imageType", _type);
    r.Field("fillMethod", _fillMethod);
    r.Field("fillOrigin", _fillOrigin);
    r.Field("fillAmount", _fillAmount);
    // Reading writes the field directly, past the setter's clamp.
    if (r.Reading()) _fillAmount = Mathf::Clamp01(_fillAmount);
}

} // namespace engine::ui
