#pragma once
// Reaches one editor-set field of an object by its name, as its Reflect() lists it: for code that
// sets fields chosen in data (a tween blackboard writing into a component) and for the inspector.
#include "engine/reflect/Reflector.h"

#include <string_view>
#include <typeinfo>

namespace engine {

namespace detail {

// Visits the fields without touching them and keeps the address of the one that matches.
class FieldFinder final : public Reflector {
public:
    FieldFinder(std::string_view name, const std::type_info& type) : _name(name), _type(type) {}

    void* Found() const { return _found; }
    const std::type_info* FoundType() const { return _foundType; }

    bool Reading() const override { return false; }
    bool Intercept(std::string_view name, void* field, const std::type_info& type) override {
        if (name == _name && !_foundType) {
            _foundType = &type;
            if (type == _type) _found = field;
        }
        return true;
    }
    void Bool(std::string_view, bool&) override {}
    void Integer(std::string_view, std::int64_t&, std::int64_t, std::int64_t) override {}
    void Real(std::string_view, double&) override {}
    void String(std::string_view, std::string&) override {}
    void Floats(std::string_view, std::span<float>) override {}
    void Ints(std::string_view, std::span<int>) override {}
    void Rotation(std::string_view, Quaternion&) override {}
    void Colour(std::string_view, Color&) override {}
    void Reference(std::string_view, RefSlot&) override {}
    void Record(std::string_view, RecordSlot&) override {}
    void List(std::string_view, ListSlot&) override {}
    void Owned(std::string_view, OwnedSlot&) override {}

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
