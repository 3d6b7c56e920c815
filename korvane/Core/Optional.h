#pragma once
// A value with an on/off switch, for editor-set options. The value is kept (and converts) even
// while the option is off.
#include "engine/reflect/Reflector.h"

#include <utility>

namespace korvane::Core {

template <class T> struct Optional {
    bool enabled = false;
    T value{};

    Optional() = default;
    Optional(T v) : enabled(true), value(std::move(v)) {}

    template <class F> void IfEnabled(F&& action) const {
        if (enabled) action(value);
    }

    operator const T&() const { return value; }
    explicit operator bool() const { return enabled; }

    void Reflect(engine::Reflector& r) {
        r.Field("enabled", enabled);
        r.Field("value", value);
    }
};

} // namespace korvane::Core
