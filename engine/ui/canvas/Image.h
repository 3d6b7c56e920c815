#pragma once
// A sprite, or a plain rectangle of its colour, filling its rectangle. A Filled image draws only
// fillAmount (0..1) of itself along the fill method's axis, from the fill origin, with the uv cut
// to match, so a bar shows a part of its picture rather than a squeezed whole.
//   { "type": "Image", "sprite": "sprites/Bar.asset.json", "imageType": 3, "fillAmount": 0.5 }
// (the field is "imageType" in data, because "type" names the component.)
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/canvas/Graphic.h"

namespace engine::ui {

class Image final : public Graphic {
public:
    // Content stores these numbers: never renumber. Sliced and Tiled draw as Simple.
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1 };
    // Horizontal fills grow from the left (0) or the right (1); vertical ones from the bottom (0)
    // or the top (1).
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };

    Sprite* sprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }
    Type type() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // The sprite's texture (nullptr for none) and the uv of its region in it.
    static const Texture2D* TextureOf(const Sprite* sprite, Rect& uv);
    // The part of a rectangle (and of the sprite's uv) that the fill shows.
    void FilledPart(Rect& rect, Rect& uv) const;

    void Draw(const GraphicDrawContext& context) const override;
    void Reflect(Reflector& r) override;

private:
    Ref<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1;
};

} // namespace engine::ui
