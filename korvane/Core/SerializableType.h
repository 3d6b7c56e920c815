#pragma once
// A reference to a program type that survives saving and loading as text: the type's full name
// and its library's name, resolved through the type registry when first asked for after a change.
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <string>

namespace korvane::Core {

class SerializableType {
public:
    SerializableType() = default;
    explicit SerializableType(const engine::TypeInfo& type) { Set(type); }

    // The general component type, the data-asset base type and the engine-object base type.
    static SerializableType Component();
    static SerializableType DataAsset();
    static SerializableType Object();

    SerializableType& Set(const engine::TypeInfo& type);
    template <class T> SerializableType& Set() { return Set(*engine::TypeRegistry::Find<T>()); }

    // The named type, or nullptr when no registered type has that name. A failed lookup is not
    // retried until the value is set or saved again.
    const engine::TypeInfo* Get();
    operator const engine::TypeInfo*() { return Get(); }

    const std::string& TypeString() const { return _type; }
    const std::string& AssemblyString() const { return _assembly; }
    std::string ToString() const { return "SerializableType asm " + _assembly + " t " + _type; }

    // Saving marks the value dirty, so it is resolved again after loading.
    void Reflect(engine::Reflector& r);

private:
    static SerializableType Named(const char* registeredName);

    std::string _type;
    std::string _assembly;
    const engine::TypeInfo* _cachedType = nullptr;
    bool _isDirty = true;
};

} // namespace korvane::Core
