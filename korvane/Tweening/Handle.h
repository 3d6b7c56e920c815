#pragma once
// A reference to a pooled tween or sequence that cannot dangle: the target's address plus the
// pool generation it had when the handle was made. A strong handle keeps an unpushed target
// alive: when the last strong handle goes and no engine or sequence owns the target, the target
// is disposed. Once its owner releases it, GetValue() is nullptr for every handle, strong or not.
#include "engine/core/Exception.h"

#include <cstdint>
#include <utility>

namespace korvane::Tweening {

template <class T> class Handle {
public:
    Handle() = default;
    Handle(const Handle& other) : _target(other._target), _generation(other._generation) {
        if (other._strongReferenceExist && IsAlive()) TakeStrong();
    }
    Handle(Handle&& other) noexcept
        : _target(std::exchange(other._target, nullptr)), _generation(other._generation),
          _strongReferenceExist(std::exchange(other._strongReferenceExist, false)) {}
    Handle& operator=(const Handle& other) {
        if (this != &other) {
            Handle copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            DropStrong();
            _target = std::exchange(other._target, nullptr);
            _generation = other._generation;
            _strongReferenceExist = std::exchange(other._strongReferenceExist, false);
        }
        return *this;
    }
    ~Handle() { DropStrong(); }

    // Whether the target still exists (its pool slot has not been reused).
    bool IsAlive() const { return _target && _target->_generation == _generation; }
    // The target while it exists, else nullptr.
    T* GetValue() const { return IsAlive() ? _target : nullptr; }
    bool TryGetValue(T*& value) const {
        value = GetValue();
        return value != nullptr;
    }
    bool strongReferenceExist() const { return _strongReferenceExist; }
    // Gives up ownership (Push does this). Throws InvalidOperationException when this handle
    // holds no strong reference any more.
    void DisposeStrongReference() {
        if (!_strongReferenceExist)
            throw engine::InvalidOperationException("Strong reference is already dispossed");
        DropStrong();
    }

protected:
    // A strong handle to a freshly acquired target.
    explicit Handle(T& target) : _target(&target), _generation(target._generation) { TakeStrong(); }

private:
    void TakeStrong() {
        _strongReferenceExist = true;
        ++_target->_strongReferences;
    }
    void DropStrong() {
        if (!_strongReferenceExist) return;
        _strongReferenceExist = false;
        if (IsAlive() && --_target->_strongReferences == 0 && !_target->Owned()) _target->Dispose();
    }

    T* _target = nullptr;
    std::uint32_t _generation = 0;
    bool _strongReferenceExist = false;
};

} // namespace korvane::Tweening
