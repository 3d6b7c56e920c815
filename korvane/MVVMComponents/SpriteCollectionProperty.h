#pragma once
// A collection member holding sprites (icons a screen shows one by one). Sprites are assets:
// never saved.
#include "engine/render/Sprite.h"
#include "korvane/MVVM/DataModelCollectionProperty.h"

namespace korvane::MVVM {

class SpriteCollectionProperty final
    : public DataModelCollectionProperty<engine::Ref<engine::Sprite>> {};

} // namespace korvane::MVVM
