#pragma once
// The program's one instance of T, made on first use and never destroyed: for objects that others
// may still reach while static destructors run at exit.
#include <cstddef>
#include <memory>

namespace engine {

template <class T> T& Immortal() {
    alignas(T) static std::byte storage[sizeof(T)];
    static T& instance = *std::construct_at(reinterpret_cast<T*>(storage));
    return instance;
}

} // namespace engine
