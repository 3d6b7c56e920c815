#pragma once
// A callable with an identity, so that a multicast event can remove exactly the callback that was
// added. A member function bound with Bind(receiver, &Type::Method) is identified by the pair
// (receiver, method); a plain function by its address; any other callable by the Delegate object
// it was wrapped in (copies of a Delegate share its identity).
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

struct DelegateKey {
    const void* receiver = nullptr;
    std::array<std::byte, 16> method{};
    std::uint64_t serial = 0;

    friend bool operator==(const DelegateKey&, const DelegateKey&) = default;
};

namespace detail {
inline std::uint64_t NextDelegateSerial() {
    static std::atomic<std::uint64_t> serial{1};
    return serial.fetch_add(1, std::memory_order_relaxed);
}
template <class M> std::array<std::byte, 16> MethodBytes(M method) {
    static_assert(sizeof(M) <= 16, "member function pointers are at most 16 bytes here");
    std::array<std::byte, 16> bytes{};
    std::memcpy(bytes.data(), &method, sizeof(M));
    return bytes;
}
} // namespace detail

template <class Signature> class Delegate;

template <class R, class... Args> class Delegate<R(Args...)> {
public:
    Delegate() = default;

    // A plain function: identified by its address.
    Delegate(R (*function)(Args...)) : _call(function) {
        _key.method = detail::MethodBytes(function);
    }

    // A lambda that captures nothing is a plain function: identified by the function it converts
    // to, so adding and removing the same lambda object pair up.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> &&
             std::is_class_v<std::remove_cvref_t<F>> && std::is_convertible_v<F, R (*)(Args...)>)
        Delegate(F&& callable)
        : Delegate(static_cast<R (*)(Args...)>(callable)) {}

    // Any other callable: identified by this Delegate (and its copies).
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> &&
             !std::is_convertible_v<F, R (*)(Args...)> && std::is_invocable_r_v<R, F&, Args...>)
        Delegate(F&& callable)
        : _call(std::forward<F>(callable)) {
        _key.serial = detail::NextDelegateSerial();
    }

    template <class T, class M> static Delegate Bind(T* receiver, M method) {
        Delegate d;
        d._call = [receiver, method](Args... args) -> R {
            return std::invoke(method, receiver, std::forward<Args>(args)...);
        };
        d._key.receiver = receiver;
        d._key.method = detail::MethodBytes(method);
        return d;
    }

    R operator()(Args... args) const { return _call(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(_call); }
    const DelegateKey& Key() const { return _key; }

    friend bool operator==(const Delegate& a, const Delegate& b) { return a._key == b._key; }

private:
    std::function<R(Args...)> _call;
    DelegateKey _key;
};

// Bind(this, &Type::Method): a delegate that Remove() recognises again from the same pair.
template <class T, class R, class C, class... Args>
Delegate<R(Args...)> Bind(T* receiver, R (C::*method)(Args...)) {
    return Delegate<R(Args...)>::Bind(receiver, method);
}
template <class T, class R, class C, class... Args>
Delegate<R(Args...)> Bind(const T* receiver, R (C::*method)(Args...) const) {
    return Delegate<R(Args...)>::Bind(receiver, method);
}

} // namespace engine
