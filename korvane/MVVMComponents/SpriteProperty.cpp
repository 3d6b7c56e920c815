/*
 * Registers the sprite property with the type registry under its short and qualified names.
 */
#include "korvane/MVVMComponents/SpriteProperty.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(korvane::MVVM::SpriteProperty, korvane::MVVM::DataModelProperty<>,
                     "SpriteProperty", "korvane.MVVM.Runtime.Members.SpriteProperty",
                     "korvane.MVVM.Runtime");
