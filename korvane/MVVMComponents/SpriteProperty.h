#pragma once
// A property member holding a sprite (an icon a binder shows in an image). Sprites are assets:
// never saved.
#include "engine/render/Sprite.h"
#include "korvane/MVVM/DataModelProperty.h"

namespace korvane::MVVM {

class SpriteProperty final : public DataModelProperty<engine::Ref<engine::Sprite>> {};

} // namespace korvane::MVVM
