// The scene layer's own types, registered so that data can name them (component fields that
// refer to objects, saved type references).
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

ENGINE_REGISTER_TYPE(engine::GameObject, engine::Object, "GameObject", "engine.GameObject",
                     "engine");
ENGINE_REGISTER_TYPE(engine::Component, engine::Object, "Component", "engine.Component", "engine");
ENGINE_REGISTER_TYPE(engine::Transform, engine::Component, "Transform", "engine.Transform",
                     "engine");
