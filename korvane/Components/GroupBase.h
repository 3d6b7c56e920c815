#pragma once
// A component on a parent object that opens and closes its children's items (menus, tabs) and
// keeps the list of those it opened. _items is editor data: RefreshItems fills it with the item
// components of the direct children, in child order (`korvane-tool refresh-items` runs it on a
// scene file). Items opened or closed directly (Open_Internal / Close_Internal) are not tracked.
#include "engine/core/Ref.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "korvane/Components/GroupItemBase.h"

#include <algorithm>
#include <span>
#include <vector>

namespace korvane::Components {

template <class T> class GroupBase : public engine::Component {
public:
    std::vector<engine::Ref<T>> _items;

    // item.Open(_items); an item it opened joins the opened items once.
    void OpenItem(T& item) {
        if (item.Open(Items()) && !IsOpened(item)) _openedItems.emplace_back(item);
    }
    // item.Close(_items); an item it closed leaves the opened items.
    void CloseItem(T& item) {
        if (!item.Close(Items())) return;
        auto opened = std::find(_openedItems.begin(), _openedItems.end(), &item);
        if (opened != _openedItems.end()) _openedItems.erase(opened);
    }
    // CloseItem for every item, in order (items that are gone are skipped).
    void CloseAllItems() {
        const std::vector<engine::Ref<T>> items = _items; // a closing item's listeners may edit it
        for (const engine::Ref<T>& item : items)
            if (item) CloseItem(*item);
    }
    // The T components of the direct children, in child order; children without one are skipped.
    virtual void RefreshItems() {
        _items.clear();
        engine::Transform& self = transform();
        for (int i = 0; i < self.childCount(); ++i)
            if (T* item = self.GetChild(i).gameObject().template GetComponent<T>())
                _items.emplace_back(item);
    }

    // The items opened through this group and not closed through it since, in opening order.
    const std::vector<engine::Ref<T>>& OpenedItems() const { return _openedItems; }
    bool IsOpened(const T& item) const {
        return std::find(_openedItems.begin(), _openedItems.end(), &item) != _openedItems.end();
    }

    void Reflect(engine::Reflector& r) override { r.Field("_items", _items); }

protected:
    GroupBase() = default; // only the concrete groups are made

    // Hands the group to every item of _items.
    void Awake() override {
        for (const engine::Ref<T>& item : _items)
            if (item) item->Init(*this);
    }

private:
    std::span<const engine::Ref<T>> Items() const { return _items; }

    std::vector<engine::Ref<T>> _openedItems;
};

} // namespace korvane::Components
