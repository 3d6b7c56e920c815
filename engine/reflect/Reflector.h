#pragma once
// The visitor that every serialisable type lists its editor-set fields to. One Reflect() per type
// drives JSON loading and saving, template copies, setting a field by name and the inspector.
// A field is visited with r.Field("name", member); Field() maps the member's C++ type onto one of
// the few kinds below, so a new reflector implements only those kinds.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflectable.h"
#include "engine/math/Types.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Reflector;

// A nested record: a type with a member Reflect(Reflector&) (virtual or not), or one with a free
// function Reflect(Reflector&, T&) found by argument-dependent lookup.
template <class T>
concept MemberReflected = requires(T& value, Reflector& r) {
    value.Reflect(r);
};
template <class T>
concept FreeReflected = requires(T& value, Reflector& r) {
    Reflect(r, value);
};

// A reference field (Ref<T>) seen without its static type.
class RefSlot {
public:
    virtual ~RefSlot() = default;
    virtual const std::type_info& TargetType() const = 0;
    virtual Object* Get() const = 0;
    virtual bool Accepts(const Object* object) const = 0;
    // Sets the reference; false (and unchanged) when the object is not of the target type.
    virtual bool Set(Object* object) = 0;
    // A slot for the same field, for setting it later (the field must stay where it is).
    virtual std::unique_ptr<RefSlot> Clone() const = 0;
};

// A list field seen without its element type. Elements are visited as fields with an empty name.
class ListSlot {
public:
    virtual ~ListSlot() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t size) = 0;
    virtual void VisitElement(Reflector& r, std::size_t index) = 0;
};

// An owned polymorphic part (std::unique_ptr<Base>) that keeps its concrete type through saving.
class OwnedSlot {
public:
    virtual ~OwnedSlot() = default;
    virtual const std::type_info& BaseType() const = 0;
    virtual Reflectable* Get() const = 0;
    virtual bool Accepts(const Reflectable& part) const = 0;
    // Takes the part; the caller checked Accepts() first.
    virtual void Set(std::unique_ptr<Reflectable> part) = 0;
};

// A nested record seen without its type.
class RecordSlot {
public:
    virtual ~RecordSlot() = default;
    virtual void VisitFields(Reflector& r) = 0;
};

class Reflector {
public:
    virtual ~Reflector() = default;

    // True when the reflector writes into the fields (loading, copying); adapters resize lists
    // before visiting elements only then.
    virtual bool Reading() const = 0;

    template <class T> void Field(std::string_view name, T& value);

    // The kinds every reflector implements. Numbers travel through the widest type of their
    // family with the field's own limits, so a loader can report an out-of-range value.
    virtual void Bool(std::string_view name, bool& value) = 0;
    virtual void Integer(std::string_view name, std::int64_t& value, std::int64_t min,
                         std::int64_t max) = 0;
    virtual void Real(std::string_view name, double& value) = 0;
    virtual void String(std::string_view name, std::string& value) = 0;
    // Fixed-size vectors and colours, component by component.
    virtual void Floats(std::string_view name, std::span<float> values) = 0;
    virtual void Ints(std::string_view name, std::span<int> values) = 0;
    virtual void Rotation(std::string_view name, Quaternion& value) = 0;
    virtual void Colour(std::string_view name, Color& value) = 0;
    virtual void Reference(std::string_view name, RefSlot& slot) = 0;
    virtual void Record(std::string_view name, RecordSlot& record) = 0;
    virtual void List(std::string_view name, ListSlot& list) = 0;
    virtual void Owned(std::string_view name, OwnedSlot& slot) = 0;

    // Sees every field with its static type before it is mapped onto a kind; a reflector that
    // looks for one field by name and type (the tween blackboard, the inspector) returns true to
    // take it over.
    virtual bool Intercept(std::string_view name, void* field, const std::type_info& type) {
        return false;
    }
};

namespace detail {

template <class T> class RefSlotFor final : public RefSlot {
public:
    explicit RefSlotFor(Ref<T>& ref) : _ref(ref) {}
    const std::type_info& TargetType() const override { return typeid(T); }
    Object* Get() const override { return const_cast<std::remove_const_t<T>*>(_ref.Get()); }
    bool Accepts(const Object* object) const override {
        return object == nullptr || dynamic_cast<const T*>(object) != nullptr;
    }
    bool Set(Object* object) override {
        if (!object) {
            _ref.Reset();
            return true;
        }
        auto* typed = dynamic_cast<T*>(object);
        if (!typed) return false;
        _ref = Ref<T>(typed);
        return true;
    }
    std::unique_ptr<RefSlot> Clone() const override { return std::make_unique<RefSlotFor>(_ref); }

private:
    Ref<T>& _ref;
};

template <class T> class VectorSlot final : public ListSlot {
public:
    explicit VectorSlot(std::vector<T>& list) : _list(list) {}
    std::size_t Size() const override { return _list.size(); }
    void Resize(std::size_t size) override { _list.resize(size); }
    void VisitElement(Reflector& r, std::size_t index) override {
        if constexpr (std::is_same_v<T, bool>) {
            bool element = _list[index];
            r.Field({}, element);
            _list[index] = element;
        } else {
            r.Field({}, _list[index]);
        }
    }

private:
    std::vector<T>& _list;
};

template <class T> class OwnedSlotFor final : public OwnedSlot {
public:
    explicit OwnedSlotFor(std::unique_ptr<T>& owned) : _owned(owned) {}
    const std::type_info& BaseType() const override { return typeid(T); }
    Reflectable* Get() const override { return _owned.get(); }
    bool Accepts(const Reflectable& part) const override {
        return dynamic_cast<const T*>(&part) != nullptr;
    }
    void Set(std::unique_ptr<Reflectable> part) override {
        _owned.reset(dynamic_cast<T*>(part.release()));
    }

private:
    std::unique_ptr<T>& _owned;
};

template <class T> class RecordSlotFor final : public RecordSlot {
public:
    explicit RecordSlotFor(T& record) : _record(record) {}
    void VisitFields(Reflector& r) override {
        if constexpr (MemberReflected<T>)
            _record.Reflect(r);
        else
            Reflect(r, _record);
    }

private:
    T& _record;
};

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsUniquePtr : std::false_type {};
template <class T> struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

template <class T> std::span<float> FloatsOf(T& value) {
    return std::span<float>(&value[0], static_cast<std::size_t>(T::length()));
}
template <class T> std::span<int> IntsOf(T& value) {
    return std::span<int>(&value[0], static_cast<std::size_t>(T::length()));
}

} // namespace detail

template <class T> void Reflector::Field(std::string_view name, T& value) {
    if (Intercept(name, &value, typeid(T))) return;
    if constexpr (std::is_same_v<T, bool>) {
        Bool(name, value);
    } else if constexpr (std::is_enum_v<T>) {
        using Underlying = std::underlying_type_t<T>;
        std::int64_t number = static_cast<std::int64_t>(value);
        Integer(name, number, std::numeric_limits<Underlying>::min(),
                std::numeric_limits<Underlying>::max());
        value = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) < 8 || std::is_signed_v<T>,
                      "64-bit unsigned fields are not supported");
        std::int64_t number = static_cast<std::int64_t>(value);
        Integer(name, number, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                static_cast<std::int64_t>(std::numeric_limits<T>::max()));
        value = static_cast<T>(number);
    } else if constexpr (std::is_floating_point_v<T>) {
        double number = static_cast<double>(value);
        Real(name, number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        String(name, value);
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                         std::is_same_v<T, Vector4>) {
        Floats(name, detail::FloatsOf(value));
    } else if constexpr (std::is_same_v<T, Vector2Int> || std::is_same_v<T, Vector3Int>) {
        Ints(name, detail::IntsOf(value));
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        Rotation(name, value);
    } else if constexpr (std::is_same_v<T, Color>) {
        Colour(name, value);
    } else if constexpr (detail::IsRef<T>::value) {
        detail::RefSlotFor<typename T::element_type> slot(value);
        Reference(name, slot);
    } else if constexpr (detail::IsVector<T>::value) {
        detail::VectorSlot<typename T::value_type> slot(value);
        List(name, slot);
    } else if constexpr (detail::IsUniquePtr<T>::value) {
        detail::OwnedSlotFor<typename T::element_type> slot(value);
        Owned(name, slot);
    } else if constexpr (MemberReflected<T> || FreeReflected<T>) {
        detail::RecordSlotFor<T> slot(value);
        Record(name, slot);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be reflected");
    }
}

} // namespace engine
