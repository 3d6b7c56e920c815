#pragma once
// Readable C++ type names for messages ("Transform", not "N6engine9TransformE").
#include <string>
#include <typeinfo>

namespace engine {

// The demangled name without namespaces or template arguments' namespaces stripped.
std::string QualifiedTypeName(const std::type_info& type);
// The last component of the demangled name ("engine::Transform" -> "Transform").
std::string ShortTypeName(const std::type_info& type);

template <class T> std::string ShortTypeName() { return ShortTypeName(typeid(T)); }

} // namespace engine
