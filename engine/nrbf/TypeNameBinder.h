#pragma once
// A hook that renames the types stored in save files, for saves written under other type or
// library names (a renamed namespace, another engine's vector type). The save system installs
// the binder of its SerializationBinderObject, if it has one; without a binder names are used as
// they stand.
#include <optional>
#include <string>
#include <string_view>

namespace engine::nrbf {

// A type as files name it: the library's display name ("korvane.Saving.Runtime, Version=0.0.0.0,
// Culture=neutral, PublicKeyToken=null") and the full type name ("korvane.Saving.Runtime.
// AdaptableSave+Entry"). Types of the core library name "mscorlib, Version=4.0.0.0, ...".
struct TypeName {
    std::string library;
    std::string type;
    friend bool operator==(const TypeName&, const TypeName&) = default;
};

class TypeNameBinder {
public:
    virtual ~TypeNameBinder() = default;

    // Reading: the stored pair to resolve instead of (library, type), or nothing to resolve the
    // stored pair itself. Called for every type name a file declares.
    virtual std::optional<TypeName> BindToType(std::string_view library,
                                               std::string_view type) const {
        return std::nullopt;
    }

    // Writing: the pair to store for one of the codec's own types, or nothing to store its own
    // name. A result whose library is the core library is written as a system class.
    virtual std::optional<TypeName> BindToName(const TypeName& type) const { return std::nullopt; }
};

} // namespace engine::nrbf
