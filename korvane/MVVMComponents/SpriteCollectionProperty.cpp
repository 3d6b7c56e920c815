/*
 * Registers the sprite collection with the type registry as a kind of DataModelProperty<>, under
 * short and qualified names.
 */
#include "korvane/MVVMComponents/SpriteCollectionProperty.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(korvane::MVVM::SpriteCollectionProperty, korvane::MVVM::DataModelProperty<>,
                     "SpriteCollectionProperty",
                     "korvane.MVVM.Runtime.Members.SpriteCollectionProperty",
                     "korvane.MVVM.Runtime");
