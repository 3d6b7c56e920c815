/*
 * Keeps a type as two strings and resolves them lazily. Set and saving raise the dirty flag; the
 * next Get looks the type up in the registry, caches the result and lowers the flag.
 */
#include "korvane/Core/SerializableType.h"

#include "engine/core/Exception.h"

namespace korvane::Core {

SerializableType SerializableType::Named(const char* registeredName) {
    const engine::TypeInfo* type = engine::TypeRegistry::FindByName(registeredName);
    // An unknown name gives a null pointer, which must not reach the dereference below.
    if (!type)
        throw engine::InvalidOperationException(std::string("The type ") + registeredName +
                                                " is not registered.");
    return SerializableType(*type);
}

SerializableType SerializableType::Component() { return Named("Component"); }
SerializableType SerializableType::DataAsset() { return Named("DataAsset"); }
SerializableType SerializableType::Object() { return Named("Object"); }

SerializableType& SerializableType::Set(const engine::TypeInfo& type) {
    _assembly = type.libraryName;
    _type = type.fullName;
    _isDirty = true;
    return *this;
}

const engine::TypeInfo* SerializableType::Get() {
    if (_isDirty) {
        // The lookup key is the full name, a comma and the library name, without a space.
        _cachedType = engine::TypeRegistry::FindByQualifiedName(_type + "," + _assembly);
        _isDirty = false;
    }
    return _cachedType;
}

void SerializableType::Reflect(engine::Reflector& r) {
    if (!r.Reading()) _isDirty = true;
    r.Field("_type", _type);
    r.Field("_assembly", _assembly);
}

} // namespace korvane::Core
