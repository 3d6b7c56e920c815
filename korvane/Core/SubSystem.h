#pragma once
// A subsystem: a data asset listed in the subsystems settings, initialised before the first scene
// loads, handed the per-frame driver after it, and torn down when the driver is destroyed.
#include "engine/assets/DataAsset.h"
#include "korvane/Core/IUpdater.h"

namespace korvane::Core {

class SubSystem : public engine::DataAsset {
public:
    // Called once, before the first scene loads.
    virtual void Init() = 0;
    // Called once after the first scene loads, with the per-frame driver to subscribe to.
    virtual void SetupRefrences(IUpdater& updater) {}
    // Called once when the per-frame driver is destroyed (at the end of the application).
    virtual void Destory() = 0;
    // Whether the list may hold more than one subsystem of the type; read by the editor only.
    virtual bool AllowMultiple() const { return false; }
};

} // namespace korvane::Core
