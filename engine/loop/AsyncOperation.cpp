/*
 * Keeps the state of a pending operation: progress can change until Complete freezes it at 1 and
 * raises the event.
 */
#include "engine/loop/AsyncOperation.h"

namespace engine {

void AsyncOperation::SetProgress(float progress) {
    if (!_done) _progress = progress;
}

void AsyncOperation::Complete() {
    if (_done) return;
    // Set before the event is raised, so a handler that calls Complete again returns at once.
    _done = true;
    _progress = 1;
    completed.Invoke(*this);
}

std::shared_ptr<AsyncOperation> AsyncOperation::Done() {
    auto operation = std::make_shared<AsyncOperation>();
    operation->Complete();
    return operation;
}

} // namespace engine
