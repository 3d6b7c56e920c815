#pragma once
// The per-frame driver as a subsystem sees it: subscriptions to its start and per-frame
// callbacks. Callbacks run on the main thread; a subsystem may unsubscribe at any time.
#include "engine/core/Delegate.h"

namespace korvane::Core {

using UpdateCallback = engine::Delegate<void()>;
using StartCallback = engine::Delegate<void()>;

class IUpdater {
public:
    virtual ~IUpdater() = default;
    virtual void AddOnUpdate(UpdateCallback callback) = 0;
    virtual void RemoveOnUpdate(const UpdateCallback& callback) = 0;
    virtual void AddOnStart(StartCallback callback) = 0;
    virtual void RemoveOnStart(const StartCallback& callback) = 0;
};

} // namespace korvane::Core
