#pragma once
// A copyable callable like std::function, with room for captures of up to Capacity bytes inside
// the object. The setters, getters and lerpers of value modules capture a few pointers and
// values; std::function keeps only 16 bytes in place and takes a heap block for anything larger,
// once for every tween built. Larger callables (or ones that may throw when moved) still work,
// from a heap block. Calling an empty one throws std::bad_function_call, as std::function does.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace korvane::Tweening {

template <class Signature, std::size_t Capacity = 48> class InlineFunction;

template <class F> inline constexpr bool MayBeEmpty =
    std::is_pointer_v<F> || std::is_member_pointer_v<F>;
template <class S> inline constexpr bool MayBeEmpty<std::function<S>> = true;

template <class R, class... Args, std::size_t Capacity> class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>)
        InlineFunction(F&& callable) {
        using Stored = std::remove_cvref_t<F>;
        if constexpr (MayBeEmpty<Stored>) {
            if (callable == nullptr) return;
        }
        if constexpr (FitsInline<Stored>()) {
            ::new (static_cast<void*>(_storage)) Stored(std::forward<F>(callable));
            _call = &CallInline<Stored>;
            _manage = &ManageInline<Stored>;
        } else {
            *reinterpret_cast<Stored**>(_storage) = new Stored(std::forward<F>(callable));
            _call = &CallOnHeap<Stored>;
            _manage = &ManageOnHeap<Stored>;
        }
    }

    InlineFunction(const InlineFunction& other) { CopyFrom(other); }
    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            InlineFunction copy(other);
            Reset();
            MoveFrom(copy);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    ~InlineFunction() { Reset(); }

    R operator()(Args... args) const {
        if (!_call) throw std::bad_function_call();
        return _call(const_cast<std::byte*>(_storage), std::forward<Args>(args)...);
    }
    explicit operator bool() const { return _call != nullptr; }
    // Whether the callable sits inside this object (no heap block).
    bool IsInline() const { return _manage != nullptr && _manage(Op::IsInline, nullptr, nullptr); }

private:
    enum class Op { Copy, Move, Destroy, IsInline };
    using Call = R (*)(void* storage, Args&&... args);
    // Copy and Move construct into `to` from `from`; Destroy ends `from`.
    using Manage = bool (*)(Op op, void* to, void* from);

    template <class F> static constexpr bool FitsInline() {
        return sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<F>;
    }
    template <class F> static R CallInline(void* storage, Args&&... args) {
        return std::invoke(*static_cast<F*>(storage), std::forward<Args>(args)...);
    }
    template <class F> static R CallOnHeap(void* storage, Args&&... args) {
        return std::invoke(**static_cast<F**>(storage), std::forward<Args>(args)...);
    }
    template <class F> static bool ManageInline(Op op, void* to, void* from) {
        switch (op) {
        case Op::Copy:
            ::new (to) F(*static_cast<const F*>(from));
            break;
        case Op::Move:
            ::new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
            break;
        case Op::Destroy:
            static_cast<F*>(from)->~F();
            break;
        case Op::IsInline:
            return true;
        }
        return false;
    }
    template <class F> static bool ManageOnHeap(Op op, void* to, void* from) {
        switch (op) {
        case Op::Copy:
            *static_cast<F**>(to) = new F(**static_cast<F* const*>(from));
            break;
        case Op::Move:
            *static_cast<F**>(to) = *static_cast<F**>(from);
            break;
        case Op::Destroy:
            delete *static_cast<F**>(from);
            break;
        case Op::IsInline:
            return false;
        }
        return false;
    }

    void CopyFrom(const InlineFunction& other) {
        if (!other._call) return;
        other._manage(Op::Copy, _storage, const_cast<std::byte*>(other._storage));
        _call = other._call;
        _manage = other._manage;
    }
    // Leaves `other` empty.
    void MoveFrom(InlineFunction& other) noexcept {
        if (!other._call) return;
        other._manage(Op::Move, _storage, other._storage);
        _call = std::exchange(other._call, nullptr);
        _manage = std::exchange(other._manage, nullptr);
    }
    void Reset() {
        if (!_call) return;
        _manage(Op::Destroy, nullptr, _storage);
        _call = nullptr;
        _manage = nullptr;
    }

    // The call comes first: a step reads it and the start of the storage, the capture of a
    // small callable, in one cache line with the module's values.
    Call _call = nullptr;
    Manage _manage = nullptr;
    alignas(std::max_align_t) std::byte _storage[Capacity];
};

} // namespace korvane::Tweening
