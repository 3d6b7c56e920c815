#pragma once
// The callback list of one tween event: ordered, a callback added twice runs twice, Remove takes
// the last occurrence. Unlike engine::Event it is not thread-safe and keeps its storage when
// cleared, because tweens are pooled and their lists are reused on the main thread only.
// Invoking runs the callbacks present when it began: added ones wait for the next call, removed
// ones are skipped at once.
#include "engine/core/Delegate.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace korvane::Tweening {

template <class Signature> class TweenEvent;

template <class... Args> class TweenEvent<void(Args...)> {
public:
    using Callback = engine::Delegate<void(Args...)>;

    void Add(Callback callback) {
        if (_invoking > 0)
            _pending.push_back(std::move(callback));
        else
            _callbacks.push_back(Entry{std::move(callback), true});
    }

    bool Remove(const Callback& callback) {
        auto pending = std::find(_pending.rbegin(), _pending.rend(), callback);
        if (pending != _pending.rend()) {
            _pending.erase(std::next(pending).base());
            return true;
        }
        auto found = std::find_if(_callbacks.rbegin(), _callbacks.rend(),
                                  [&](const Entry& e) { return e.live && e.callback == callback; });
        if (found == _callbacks.rend()) return false;
        if (_invoking > 0) {
            // The list is being walked (perhaps by this very callback): mark it and drop it when
            // the walk ends.
            found->live = false;
            _holes = true;
        } else {
            _callbacks.erase(std::next(found).base());
        }
        return true;
    }

    void Invoke(Args... args) {
        if (_callbacks.empty()) return;
        ++_invoking;
        struct End {
            TweenEvent& event;
            ~End() {
                if (--event._invoking == 0) event.Settle();
            }
        } end{*this};
        const std::size_t count = _callbacks.size();
        for (std::size_t i = 0; i < count; ++i)
            if (_callbacks[i].live) _callbacks[i].callback(args...);
    }

    bool HasSubscribers() const { return !_callbacks.empty() || !_pending.empty(); }
    std::size_t Count() const {
        return _pending.size() + std::size_t(std::count_if(_callbacks.begin(), _callbacks.end(),
                                                           [](const Entry& e) { return e.live; }));
    }

    // Drops every callback but keeps the storage for the next user of the pooled tween.
    void Clear() {
        _pending.clear();
        if (_invoking > 0) {
            for (auto& entry : _callbacks) entry.live = false;
            _holes = true;
        } else {
            _callbacks.clear();
        }
    }

private:
    void Settle() {
        if (_holes) {
            std::erase_if(_callbacks, [](const Entry& e) { return !e.live; });
            _holes = false;
        }
        if (!_pending.empty()) {
            for (auto& callback : _pending) _callbacks.push_back(Entry{std::move(callback), true});
            _pending.clear();
        }
    }

    struct Entry {
        Callback callback;
        bool live;
    };

    std::vector<Entry> _callbacks;
    std::vector<Callback> _pending;
    int _invoking = 0;
    bool _holes = false;
};

} // namespace korvane::Tweening
