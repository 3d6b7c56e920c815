// The engine's root object type, so saved type references can name it.
#include "engine/core/Object.h"
#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::Object, void, "Object", "engine.Object", "engine");
