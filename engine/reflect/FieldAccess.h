#pragma once
// Reaches one editor-set field of an object by its name, as its Reflect() lists it: for code that
// sets fields chosen in data (a tween blackboard writing into a component) and for the inspector.
#include "engine/reflect/ProbingReflector.h"

#include <string_view>
#include <typeinfo>

namespace engine {

namespace detail {

// Visits the fields without touching them and keeps the address of the one that matches.
class FieldFinder final : public ProbingReflector {
public:
    FieldFinder(std::string_view name, const std::type_info& type) : _name(name), _type(type) {}

    void* Found() const { return _found; }
    const std::type_info* FoundType() const { return _foundType; }

    bool Intercept(std::string_view name, void* field, const std::type_info& type) override {
        if (name == _name && !_foundType) {
            _foundType = &type;
            if (type == _type) _found = field;
        }
        return true;
    }

private:
    std::string_view _name;
    const std::type_info& _type;
    void* _found = nullptr;
    const std::type_info* _foundType = nullptr;
};

} // namespace detail

// The field of that name when its type is exactly T; nullptr when the object has no such field
// or the field has another type.
template <class T> T* FindField(Reflectable& target, std::string_view name) {
    detail::FieldFinder finder(name, typeid(T));
    target.Reflect(finder);
    return static_cast<T*>(finder.Found());
}

// Whether the object lists a field of that name, whatever its type.
inline bool HasField(Reflectable& target, std::string_view name) {
    detail::FieldFinder finder(name, typeid(void));
    target.Reflect(finder);
    return finder.FoundType() != nullptr;
}

} // namespace engine
