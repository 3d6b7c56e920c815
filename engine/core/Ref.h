#pragma once
// A reference to an object that the holder does not own. It is truthy while the object lives;
// using it after the object was destroyed throws MissingReferenceException, using an empty one
// throws NullReferenceException. Comparison follows the engine's rule that a destroyed object
// equals null.
#include "engine/core/Exception.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

template <class T> class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Assign(object); }
    Ref(T& object) { Assign(&object); }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : _token(other.RawToken()), _object(other.RawPointer()) {}

    // The object while it lives, nullptr when empty or destroyed.
    T* Get() const { return IsAlive() ? _object : nullptr; }
    bool IsAlive() const { return _token && _token->object != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    // True when the reference was never set (as opposed to set to an object since destroyed).
    bool IsEmpty() const { return !_token; }

    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() {
        _token.reset();
        _object = nullptr;
    }

    // The same target viewed as another type; empty when the object is not a U.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    template <class U> friend bool operator==(const Ref& a, const Ref<U>& b) {
        return static_cast<const void*>(a.Get()) == static_cast<const void*>(b.Get());
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    // For conversions between Ref types; not for general use.
    const std::shared_ptr<LifeToken>& RawToken() const { return _token; }
    T* RawPointer() const { return _object; }

private:
    void Assign(T* object) {
        if (!object) return;
        _object = object;
        _token = static_cast<const Object*>(object)->Token();
    }
    T& Checked() const {
        if (!_token)
            throw NullReferenceException("Object reference not set to an instance of an object.");
        if (!_token->object)
            throw MissingReferenceException("The object of type '" + ShortTypeName<T>() +
                                            "' has been destroyed but you are still trying to "
                                            "access it.");
        return *_object;
    }

    std::shared_ptr<LifeToken> _token;
    T* _object = nullptr;
};

} // namespace engine

template <class T> struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept {
        return std::hash<const void*>()(ref.RawPointer());
    }
};
