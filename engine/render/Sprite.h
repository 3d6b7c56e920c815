#pragma once
// A region of a texture shown as a 2D image (user-interface images, tab icons): the texture, the
// rectangle in its pixels and the pivot as a fraction of that rectangle.
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite final : public DataAsset {
public:
    Ref<Texture2D> texture;
    // In the texture's pixels; an empty rectangle means the whole texture.
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};

    // The rectangle actually shown: rect, or the whole texture when rect is empty.
    Rect textureRect() const;

    void Reflect(Reflector& r) override;
};

} // namespace engine
