#pragma once
// A static operation named the way the settings store it: its library, its type's full name and
// its own name, resolved through the engine's method registry.
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"

#include <string>

namespace korvane::Debug {

struct SerializableMethodInfo {
    std::string assembly; // the declaring library's name
    std::string type;     // the declaring type's full name
    std::string method;

    SerializableMethodInfo() = default;
    SerializableMethodInfo(std::string assemblyName, std::string typeName, std::string methodName)
        : assembly(std::move(assemblyName)), type(std::move(typeName)),
          method(std::move(methodName)) {}
    explicit SerializableMethodInfo(const engine::StaticMethod& info)
        : SerializableMethodInfo(info.libraryName, info.typeFullName, info.name) {}

    // The registered static operation, or nullptr when none has these names.
    const engine::StaticMethod* Resolve() const {
        return engine::MethodRegistry::FindStatic(type, assembly, method);
    }

    bool operator==(const SerializableMethodInfo&) const = default;

    void Reflect(engine::Reflector& r) {
        r.Field("assembly", assembly);
        r.Field("type", type);
        r.Field("method", method);
    }
};

} // namespace korvane::Debug
