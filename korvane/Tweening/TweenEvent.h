#pragma once
// The callback list of one tween event: ordered, a callback added twice runs twice, Remove takes
// the last occurrence. Unlike engine::Event it is not thread-safe and keeps its storage when
// cleared, because tweens are pooled and their lists are reused on the main thread only.
// Invoking runs the callbacks present when it began: added ones wait for the next call, removed
// ones are skipped at once. A callable that is not a Delegate is kept in the list itself (up to
// kInlineBytes of capture), so adding one takes no heap block and calling it one indirect call;
// like a Delegate made from it, it has an identity of its own.
#include "engine/core/Delegate.h"
#include "korvane/Tweening/InlineFunction.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace korvane::Tweening {

template <class Signature> class TweenEvent;

template <class... Args> class TweenEvent<void(Args...)> {
public:
    using Callback = engine::Delegate<void(Args...)>;
    // Room for a wrapped Delegate, or a capture of ten words.
    static constexpr std::size_t kInlineBytes = 80;

    void Add(Callback callback) {
        const engine::DelegateKey key = callback.Key();
        AddEntry(Entry{key, std::move(callback), true});
    }
    // A lambda that captures nothing is identified by its function, as a Delegate of it is.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Callback> &&
             std::is_invocable_v<std::remove_cvref_t<F>&, Args...>) void Add(F&& callable) {
        if constexpr (std::is_convertible_v<F, void (*)(Args...)>) {
            Add(Callback(std::forward<F>(callable)));
        } else {
            engine::DelegateKey key;
            key.serial = engine::detail::NextDelegateSerial();
            AddEntry(Entry{key, Call(std::forward<F>(callable)), true});
        }
    }

    bool Remove(const Callback& callback) {
        const engine::DelegateKey& key = callback.Key();
        auto pending = std::find_if(_pending.rbegin(), _pending.rend(),
                                    [&](const Entry& e) { return e.key == key; });
        if (pending != _pending.rend()) {
            _pending.erase(std::next(pending).base());
            return true;
        }
        auto found = std::find_if(_callbacks.rbegin(), _callbacks.rend(),
                                  [&](const Entry& e) { return e.live && e.key == key; });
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
            if (_callbacks[i].live) _callbacks[i].call(args...);
    }

    // The callbacks' storage, for a step that fetches it ahead.
    const void* Data() const { return _callbacks.data(); }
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
    using Call = InlineFunction<void(Args...), kInlineBytes>;
    struct Entry {
        engine::DelegateKey key;
        Call call;
        bool live;
    };

    void AddEntry(Entry entry) {
        if (_invoking > 0)
            _pending.push_back(std::move(entry));
        else
            _callbacks.push_back(std::move(entry));
    }
    void Settle() {
        if (_holes) {
            std::erase_if(_callbacks, [](const Entry& e) { return !e.live; });
            _holes = false;
        }
        if (!_pending.empty()) {
            for (auto& entry : _pending) _callbacks.push_back(std::move(entry));
            _pending.clear();
        }
    }

    std::vector<Entry> _callbacks;
    std::vector<Entry> _pending;
    int _invoking = 0;
    bool _holes = false;
};

} // namespace korvane::Tweening
