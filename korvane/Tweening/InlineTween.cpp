/*
 * Deep-copies tween descriptions, so that each copy owns its own modules, and picks the enabled
 * ones out of a list.
 */
#include "korvane/Tweening/InlineTween.h"

namespace korvane::Tweening {

namespace {
// Templates live outside the pools: a copy made by Copy() leaves its pool's releaser behind.
std::unique_ptr<ITweenModule> Template(const ITweenModule& module) {
    return std::unique_ptr<ITweenModule>(module.Copy().release());
}
} // namespace

// The flag is not taken from the source: copying a disabled tween gives an enabled one, whereas a
// move keeps the flag.
InlineTween::InlineTween(const InlineTween& other)
    : _enabledInSequence(true), _baseData(other._baseData) {
    _tweenModules.reserve(other._tweenModules.size());
    // Null entries are dropped, so a source holding {A, null, B} yields two modules.
    for (const auto& module : other._tweenModules)
        if (module) _tweenModules.push_back(Template(*module));
}

InlineTween& InlineTween::operator=(const InlineTween& other) {
    // The copy is complete before the move, so a throwing Copy() leaves this object unchanged.
    if (this != &other) *this = InlineTween(other);
    return *this;
}

InlineTween InlineTween::Default() {
    InlineTween tween;
    tween._enabledInSequence = true;
    return tween;
}

std::vector<InlineTween> InlineTween::DefaultArray() {
    std::vector<InlineTween> tweens;
    tweens.push_back(Default());
    return tweens;
}

// The pointers refer to the caller's elements, in their order, and dangle once those are destroyed
// or relocated.
std::vector<const InlineTween*> InlineTween::GetEnabled(std::span<const InlineTween> tweens) {
    std::vector<const InlineTween*> enabled;
    for (const InlineTween& tween : tweens)
        if (tween._enabledInSequence) enabled.push_back(&tween);
    return enabled;
}

InlineTween& InlineTween::AddModule(const ITweenModule& module) {
    _tweenModules.push_back(Template(module));
    return *this;
}

void InlineTween::Reflect(engine::Reflector& r) {
    r.Field("_enabledInSequence", _enabledInSequence);
    r.Field("_baseData", _baseData);
    r.Field("_tweenModules", _tweenModules);
}

} // namespace korvane::Tweening
