#pragma once
// The part of a tween that writes values for a progress (a position, a colour, any value). A
// module belongs to at most one tween at a time; ModulePtr hands it back to its type's pool when
// the tween lets go of it.
#include "engine/core/Reflectable.h"

#include <memory>

namespace korvane::Tweening {

class Tween;
class ITweenModule;

struct ModuleReleaser {
    void operator()(ITweenModule* module) const;
};
using ModulePtr = std::unique_ptr<ITweenModule, ModuleReleaser>;
template <class T> using PooledModule = std::unique_ptr<T, ModuleReleaser>;

class ITweenModule : public engine::Reflectable {
public:
    // The end values are offsets from the start values captured by Activate.
    virtual bool RelativeValues() const = 0;
    // The tween starts using the module: it captures its start values now.
    virtual void Activate(Tween& tween) = 0;
    virtual void OnUpdate(float tweenProgress) = 0;
    // A cycle of the tween has ended.
    virtual void OnLoopCompleted() = 0;
    // A shallow copy of the definition, not taken from the pool (it still returns to the pool).
    virtual ModulePtr Copy() const = 0;
    // A pooled instance with this module's definition.
    virtual ModulePtr CopyPooled() const = 0;
    // Returns the module to its pool; twice is an error (InvalidOperationException).
    virtual void Dispose() = 0;
};

inline void ModuleReleaser::operator()(ITweenModule* module) const { module->Dispose(); }

} // namespace korvane::Tweening
