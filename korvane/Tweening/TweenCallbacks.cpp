/*
 * Hands out callback blocks from a free list and allocates a new one only when that list is empty.
 */
#include "korvane/Tweening/TweenCallbacks.h"

#include <memory>
#include <vector>

namespace korvane::Tweening {

namespace {
// `all` owns the blocks through unique_ptr, so their addresses stay put when the vector grows;
// `free` only points at idle ones.
struct CallbacksPool {
    std::vector<std::unique_ptr<TweenCallbacks>> all;
    std::vector<TweenCallbacks*> free;
};
CallbacksPool& Pool() {
    static CallbacksPool pool;
    return pool;
}
} // namespace

TweenCallbacks& TweenCallbacks::Acquire() {
    CallbacksPool& pool = Pool();
    if (!pool.free.empty()) {
        TweenCallbacks* callbacks = pool.free.back();
        pool.free.pop_back();
        return *callbacks;
    }
    return *pool.all.emplace_back(std::make_unique<TweenCallbacks>());
}

void TweenCallbacks::Release(TweenCallbacks& callbacks) {
    // Cleared on the way in, which is why Acquire can hand out a reused block untouched.
    callbacks.Started.Clear();
    callbacks.Completed.Clear();
    callbacks.Updated.Clear();
    callbacks.PauseChanged.Clear();
    callbacks.NewLoopStarted.Clear();
    Pool().free.push_back(&callbacks);
}

} // namespace korvane::Tweening
