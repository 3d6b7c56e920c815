#pragma once
// Something a group opens and closes: a menu, a tab. Open() and Close() go through the item's
// group when it has one (so the group can close the others and track what is open), and act on
// the item alone otherwise. The group hands itself to each of its items with Init when it is
// created.
#include "engine/core/Ref.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/Component.h"

#include <span>

namespace korvane::Components {

template <class T> class GroupBase;

template <class T> class GroupItemBase : public engine::Component {
public:
    // A group's items, this one among them.
    using Items = std::span<const engine::Ref<T>>;

    engine::EventList<> _onOpen;
    engine::EventList<> _onClose;

    // Stores the group this item belongs to and returns the item.
    virtual T& Init(GroupBase<T>& group);
    // The group that Init stored; nullptr for an item without one (or whose group is gone).
    GroupBase<T>* Group() const { return _group.Get(); }

    // Through the group when there is one (OpenItem / CloseItem), else Open_Internal or
    // Close_Internal directly. Event lists reach these by name.
    void Open();
    void Close();

    // What opening and closing mean among the group's items; false when nothing changed.
    virtual bool Close(Items otherItems) = 0;
    virtual bool Open(Items otherItems) = 0;
    // Opens or closes this item alone; false when it already was.
    virtual bool Open_Internal() = 0;
    virtual bool Close_Internal() = 0;

    void Reflect(engine::Reflector& r) override {
        r.Field("_onOpen", _onOpen);
        r.Field("_onClose", _onClose);
    }

protected:
    T& Self() { return static_cast<T&>(*this); }

private:
    engine::Ref<GroupBase<T>> _group;
};

} // namespace korvane::Components

// The item and its group call each other: whichever header comes first, both are complete before
// any member is instantiated.
#include "korvane/Components/GroupBase.h"

namespace korvane::Components {

template <class T> T& GroupItemBase<T>::Init(GroupBase<T>& group) {
    _group = &group;
    return Self();
}

template <class T> void GroupItemBase<T>::Open() {
    if (GroupBase<T>* group = _group.Get())
        group->OpenItem(Self());
    else
        Open_Internal();
}

template <class T> void GroupItemBase<T>::Close() {
    if (GroupBase<T>* group = _group.Get())
        group->CloseItem(Self());
    else
        Close_Internal();
}

} // namespace korvane::Components
