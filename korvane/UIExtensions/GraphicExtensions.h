#pragma once
// An always-available empty sprite, for clearing what an image shows without leaving it spriteless.
#include "engine/render/Sprite.h"
#include "engine/ui/canvas/Image.h"

namespace korvane::UIExtensions::GraphicExt {

// Made on first use and kept for the rest of the run: a new 100 × 100 texture shown through the
// rectangle (-100, -100, 100, 100), which lies wholly outside it, with the pivot in the middle.
engine::Sprite& TransparentTexture();

// Shows TransparentTexture() in the image.
void SetEmptyTexture(engine::ui::Image& image);

} // namespace korvane::UIExtensions::GraphicExt
