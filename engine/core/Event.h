#pragma once
// An ordered multicast callback list. The same callback added twice runs twice; Remove takes one
// occurrence (the last one added); Invoke runs a snapshot, so callbacks may add and remove during
// the call without disturbing it. Subscribing replaces the immutable list with a compare-and-swap
// retry loop, so concurrent subscriptions never lose one another.
#include "engine/core/Delegate.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace engine {

class Connection;

template <class Signature> class Event;

template <class... Args> class Event<void(Args...)> {
public:
    using Callback = Delegate<void(Args...)>;
    using List = std::vector<Callback>;

    Event() = default;
    Event(const Event& other) : _list(other._list.load()) {}
    Event& operator=(const Event& other) {
        _list.store(other._list.load());
        return *this;
    }

    void Add(Callback callback) {
        auto current = _list.load();
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List{});
            next->push_back(callback);
            if (_list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }

    // Removes the last occurrence of the callback; false when it was not subscribed.
    bool Remove(const Callback& callback) {
        auto current = _list.load();
        for (;;) {
            if (!current) return false;
            auto found = std::find(current->rbegin(), current->rend(), callback);
            if (found == current->rend()) return false;
            auto next = std::make_shared<List>(*current);
            next->erase(next->begin() + (std::distance(found, current->rend()) - 1));
            std::shared_ptr<const List> replacement;
            if (!next->empty()) replacement = std::move(next);
            if (_list.compare_exchange_weak(current, replacement)) return true;
        }
    }

    void Invoke(Args... args) const {
        auto snapshot = _list.load();
        if (!snapshot) return;
        for (const auto& callback : *snapshot) callback(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    // The callbacks Invoke would run now (null when none), for callers that guard each one.
    std::shared_ptr<const List> Snapshot() const { return _list.load(); }

    bool HasSubscribers() const {
        auto snapshot = _list.load();
        return snapshot && !snapshot->empty();
    }
    std::size_t count() const {
        auto snapshot = _list.load();
        return snapshot ? snapshot->size() : 0;
    }
    void Clear() { _list.store(nullptr); }

    // Adds the callback and returns a connection that removes it again when it goes out of scope.
    [[nodiscard]] Connection Connect(Callback callback);

    Event& operator+=(Callback callback) {
        Add(std::move(callback));
        return *this;
    }
    Event& operator-=(const Callback& callback) {
        Remove(callback);
        return *this;
    }

private:
    std::atomic<std::shared_ptr<const List>> _list;
};

// A subscription that ends itself: removes its callback from its event when destroyed, unless
// it was released. Movable, not copyable. The event must outlive the connection.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : _disconnect(std::exchange(other._disconnect, {})) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _disconnect = std::exchange(other._disconnect, {});
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto disconnect = std::exchange(_disconnect, {})) disconnect();
    }
    bool Connected() const { return static_cast<bool>(_disconnect); }

private:
    std::function<void()> _disconnect;
};

template <class... Args> Connection Event<void(Args...)>::Connect(Callback callback) {
    Add(callback);
    return Connection([this, callback] { Remove(callback); });
}

} // namespace engine
