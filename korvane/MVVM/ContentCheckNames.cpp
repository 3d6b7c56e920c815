/*
 * Produces readable names for objects: a path through the hierarchy and a type name.
 */
#include "korvane/MVVM/ContentCheckNames.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace korvane::MVVM {

std::string ObjectPathOf(const engine::GameObject& object) {
    std::string path = object.name();
    // Each ancestor goes in front: "Button" becomes "Panel/Button", then "Canvas/Panel/Button"; a
    // root object keeps its bare name.
    for (engine::Transform* parent = object.transform().parent(); parent; parent = parent->parent())
        path = parent->gameObject().name() + "/" + path;
    return path;
}

std::string RegisteredTypeNameOf(const engine::Object& object) {
    const engine::TypeInfo* type = engine::TypeRegistry::FindFor(object);
    return type ? type->name : object.typeName();
}

} // namespace korvane::MVVM
