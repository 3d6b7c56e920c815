#include "korvane/Core/SubSystem.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(korvane::Core::SubSystem, engine::DataAsset, "SubSystem",
                     "korvane.Core.Runtime.SubSystem", "korvane.Core.Runtime");
