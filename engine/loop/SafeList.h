#pragma once
// A list that may change while it is walked: items added during a walk join it after the walk
// (so the walk never visits them), removed items are blanked in place and swept out after the
// walk. Every list the frame loop walks (components per pass, routines) is one of these.
// Item is pointer-like (raw pointer or unique_ptr); an empty item marks a removed entry.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Orders nothing: items keep the order in which they were added.
struct InsertionOrder {
    template <class T> bool operator()(const T&, const T&) const { return false; }
};

// An order that can also give each item a key to sort by (`less.Key(item)`, fixed while the item
// is listed). The list then keeps the keys beside the items, so a removal finds its entry by
// binary search even where earlier removals left blank entries, and blanks it instead of closing
// the gap: unloading a scene removes thousands of components, and closing each gap at once moved
// the rest of the list every time.
template <class Less, class Item>
concept OrderedByKey = requires(const Less& less, const Item& item) {
    { less.Key(item) } -> std::totally_ordered;
};

namespace detail {
template <class Less, class Item, bool = OrderedByKey<Less, Item>> struct SafeListKeys {
    struct None {};
    using Key = None;
    using Storage = None;
};
template <class Less, class Item> struct SafeListKeys<Less, Item, true> {
    using Key = decltype(std::declval<const Less&>().Key(std::declval<const Item&>()));
    using Storage = std::vector<Key>;
};
} // namespace detail

template <class Item, class Less = InsertionOrder> class SafeList {
public:
    explicit SafeList(Less less = {}) : _less(less) {}

    // During a walk the item waits until the walk ends; otherwise it is placed at once.
    void Add(Item item) {
        if (_walking > 0)
            _added.push_back(std::move(item));
        else
            Place(std::move(item));
    }

    // Blanks the entry holding `target` (a unique_ptr item is destroyed now); the slot is swept
    // after the walk. Returns whether it was found.
    template <class Target> bool Remove(const Target* target) {
        if constexpr (kKeyed) {
            const auto key = _less.Key(target);
            for (auto at =
                     std::size_t(std::lower_bound(_keys.begin(), _keys.end(), key) - _keys.begin());
                 at < _keys.size() && _keys[at] == key; ++at)
                if (_items[at] && std::to_address(_items[at]) == target) {
                    _items[at] = Item();
                    _holes = true;
                    // Outside walks blanks are swept once they are half the list, so a run of
                    // removals costs a sweep per many removals rather than a move per removal.
                    if (_walking == 0 && 2 * ++_blanks > _items.size()) Sweep();
                    return true;
                }
            return RemoveByScan(_added, target);
        } else {
            // Outside walks an ordered list has no holes: find the item by its order and close
            // the gap at once, instead of a scan and a sweep of the whole list (every
            // deactivation removes its components from each pass they take part in).
            if constexpr (!std::is_same_v<Less, InsertionOrder>)
                if (_walking == 0 && !_holes) {
                    auto at = std::lower_bound(
                        _items.begin(), _items.end(), target,
                        [this](const Item& item, const Target* key) { return _less(item, key); });
                    if (at != _items.end() && std::to_address(*at) == target) {
                        _items.erase(at);
                        return true;
                    }
                }
            return RemoveByScan(_items, target) || RemoveByScan(_added, target);
        }
    }

    // Visits the items present when the walk starts, skipping those removed meanwhile. Walks may
    // nest; additions and removals settle when the outermost one ends. Returns whether items were
    // added during the walk (a pass that must also serve newcomers walks again).
    template <class Visit> bool Walk(Visit&& visit) {
        ++_walking;
        struct End {
            SafeList& list;
            ~End() {
                if (--list._walking == 0) list.Settle();
            }
        } end{*this};
        const std::size_t count = _items.size();
        for (std::size_t i = 0; i < count; ++i)
            if (_items[i]) visit(_items[i]);
        return !_added.empty();
    }

    // Visits the items present now and takes them off the list; items added meanwhile stay for
    // the next drain. Returns whether any were added. Not from inside a walk of the same list.
    template <class Visit> bool Drain(Visit&& visit) {
        if (_walking > 0) return false;
        ++_walking;
        const std::size_t count = _items.size();
        struct End {
            SafeList& list;
            std::size_t count;
            ~End() {
                list._items.erase(list._items.begin(), list._items.begin() + count);
                if constexpr (kKeyed)
                    list._keys.erase(list._keys.begin(), list._keys.begin() + count);
                --list._walking;
                list.Settle();
            }
        } end{*this, count};
        for (std::size_t i = 0; i < count; ++i)
            if (_items[i]) visit(_items[i]);
        return !_added.empty();
    }

    // Items in list order, including those added during a running walk (they come last).
    template <class Visit> void ForEachIncludingAdded(Visit&& visit) {
        ++_walking;
        struct End {
            SafeList& list;
            ~End() {
                if (--list._walking == 0) list.Settle();
            }
        } end{*this};
        for (std::size_t i = 0; i < _items.size(); ++i)
            if (_items[i]) visit(_items[i]);
        for (std::size_t i = 0; i < _added.size(); ++i)
            if (_added[i]) visit(_added[i]);
    }

    std::size_t count() const {
        std::size_t n = 0;
        for (const auto* list : {&_items, &_added})
            for (const auto& item : *list) n += item ? 1 : 0;
        return n;
    }
    bool Walking() const { return _walking > 0; }

    // Removes everything; only outside walks.
    void Clear() {
        _items.clear();
        _added.clear();
        if constexpr (kKeyed) _keys.clear();
        _holes = false;
        _blanks = 0;
    }

private:
    static constexpr bool kKeyed = OrderedByKey<Less, Item>;

    template <class Target> bool RemoveByScan(std::vector<Item>& list, const Target* target) {
        for (auto& item : list)
            if (item && std::to_address(item) == target) {
                item = Item();
                _holes = true;
                if (_walking == 0) Sweep();
                return true;
            }
        return false;
    }
    void Place(Item item) {
        if constexpr (kKeyed) {
            const auto key = _less.Key(item);
            const auto at = std::upper_bound(_keys.begin(), _keys.end(), key) - _keys.begin();
            _keys.insert(_keys.begin() + at, key);
            _items.insert(_items.begin() + at, std::move(item));
        } else {
            auto at =
                std::upper_bound(_items.begin(), _items.end(), item,
                                 [this](const Item& a, const Item& b) { return _less(a, b); });
            _items.insert(at, std::move(item));
        }
    }
    void Sweep() {
        if constexpr (kKeyed) {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < _items.size(); ++i)
                if (_items[i]) {
                    _items[kept] = std::move(_items[i]);
                    _keys[kept] = _keys[i];
                    ++kept;
                }
            _items.resize(kept);
            _keys.resize(kept);
        } else {
            std::erase_if(_items, [](const Item& item) { return !item; });
        }
        _holes = false;
        _blanks = 0;
    }
    void Settle() {
        if (_holes) Sweep();
        for (auto& item : _added)
            if (item) Place(std::move(item));
        _added.clear();
    }

    std::vector<Item> _items;
    std::vector<Item> _added;
    // The sort key of each entry of _items, blanks included (ordered-by-key lists only).
    [[no_unique_address]] typename detail::SafeListKeys<Less, Item>::Storage _keys;
    int _walking = 0;
    bool _holes = false;
    std::size_t _blanks = 0; // blank entries of _items left by keyed removals outside walks
    Less _less;
};

} // namespace engine
