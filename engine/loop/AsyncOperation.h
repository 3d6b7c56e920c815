#pragma once
// Work that finishes in a later frame, such as a scene load or unload. Shared between the system
// doing the work and everyone waiting for it (hold it as std::shared_ptr); a routine can
// co_await it. `completed` runs once, when the work is done.
#include "engine/core/Event.h"

#include <memory>

namespace engine {

class AsyncOperation {
public:
    bool isDone() const { return _done; }
    // 0 until the work is done, then 1 (producers may report steps in between).
    float progress() const { return _progress; }

    Event<void(AsyncOperation&)> completed;

    // For the producer. Complete() marks the operation done and raises `completed`; later calls
    // do nothing.
    void SetProgress(float progress);
    void Complete();

    // An operation that is already done (for requests that fail at once).
    static std::shared_ptr<AsyncOperation> Done();

private:
    bool _done = false;
    float _progress = 0;
};

} // namespace engine
