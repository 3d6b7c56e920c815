/*
 * Registers the camera property with the type registry under its short and qualified names.
 */
#include "korvane/MVVMComponents/CameraProperty.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(korvane::MVVM::CameraProperty, korvane::MVVM::DataModelProperty<>,
                     "CameraProperty", "korvane.MVVM.Runtime.Members.CameraProperty",
                     "korvane.MVVM.Runtime");
