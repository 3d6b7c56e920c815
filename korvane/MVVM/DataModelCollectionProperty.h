#pragma once
// A collection member of a data model: an observable list of T with a default list. Writing the
// whole list notifies like a property (nothing for an equal list); structural changes announce
// the item, then update the whole list once. Its generic type is the element type T.
#include "korvane/MVVM/CollectionInterfaces.h"
#include "korvane/MVVM/DataModelProperty.h"
#include "korvane/MVVM/MemberState.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace korvane::MVVM {

// The element types whose lists a saved state (and the save file) can carry.
template <class T> constexpr bool IsSavableListElementType =
    std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::string>;

template <class T> class DataModelCollectionProperty
    : public GenericDataModelProperty<T>,
      public virtual IDataModelCollectionProperty<T> {
    using Comparer = typename GenericDataModelProperty<T>::EqualityComparer;
    using Interface = IDataModelCollectionProperty<T>;

public:
    using List = std::vector<T>;

    static constexpr const char* DEFAULT_VALUE_TOOLTIP =
        "Default value is used whenever SetState called, and if data for this member is abscent.";

    // Same length and equal elements position by position, by the equality of T.
    static bool CompareValues(const List& x, const List& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                          [](const T& a, const T& b) { return Comparer::Default.Equals(a, b); });
    }

    bool ValueTypeIsValidForSaving() const override { return IsSavableListElementType<T>; }

    // A copy of the list: the saver writes the state at once, so a snapshot loses nothing and
    // keeps later changes out of a state already handed out.
    std::any State() const override { return std::any(_value); }
    // Writes Value; anything but a list of T (or of numbers that fit T) throws
    // InvalidCastException naming the member.
    void SetState(const std::any& value) override {
        SetValue(StateCast<List>(value, this->ToString()));
    }
    std::any DefaultState() const override { return std::any(_defaultValue); }
    std::any ConvertState(const std::any& value) const override {
        return std::any(StateCast<List>(value, this->ToString()));
    }
    void InvokeUpdate() override {
        DataModelProperty<void>::InvokeUpdate();
        _valueChanged.Invoke(_value, _value);
    }

    const List& Value() const final { return _value; }
    // Stores a copy of `list` and notifies (old list, new list), unless the lists are equal;
    // then nothing happens and the current list object stays.
    void SetValue(const List& list) final {
        if (CompareValues(_value, list)) return;
        const List old = std::exchange(_value, list);
        DataModelProperty<void>::InvokeUpdate();
        _valueChanged.Invoke(old, _value);
    }
    void SetValueWithoutNotify(const List& list) final { _value = list; }
    const List& GetValue() const final { return _value; }
    engine::Event<void(const List&, const List&)>& ValueChanged() final { return _valueChanged; }
    engine::Event<void(const T&)>& ItemAdded() final { return _itemAdded; }
    engine::Event<void(const T&)>& ItemRemoved() final { return _itemRemoved; }
    const List& DefaultValue() const { return _defaultValue; }

    // The item is copied first: it may be an element of this list, which the change moves.
    void Add(const T& item) final {
        const T added = item;
        _value.push_back(added);
        Announce(_itemAdded, added);
    }
    void Insert(std::size_t index, const T& item) final {
        if (index > _value.size())
            Interface::ThrowIndexOutOfRange(index, _value.size() + 1, this->ToString());
        const T added = item;
        _value.insert(_value.begin() + static_cast<std::ptrdiff_t>(index), added);
        Announce(_itemAdded, added);
    }
    bool Remove(const T& item) final {
        const std::ptrdiff_t index = this->IndexOf(item);
        if (index < 0) return false;
        RemoveAt(static_cast<std::size_t>(index));
        return true;
    }
    void RemoveAt(std::size_t index) final {
        CheckIndex(index);
        const T removed = std::move(_value[index]);
        _value.erase(_value.begin() + static_cast<std::ptrdiff_t>(index));
        Announce(_itemRemoved, removed);
    }
    void Clear() final {
        while (!_value.empty()) {
            const T removed = std::move(_value.back());
            _value.pop_back();
            _itemRemoved.Invoke(removed);
        }
        InvokeUpdate();
    }
    void SetAt(std::size_t index, const T& item) final {
        CheckIndex(index);
        _value[index] = item;
        InvokeUpdate();
    }

    void Reflect(engine::Reflector& r) override {
        GenericDataModelProperty<T>::Reflect(r);
        r.Field("_value", _value);
        r.Field("_defaultValue", _defaultValue);
    }

private:
    void CheckIndex(std::size_t index) const {
        if (index >= _value.size())
            Interface::ThrowIndexOutOfRange(index, _value.size(), this->ToString());
    }
    void Announce(const engine::Event<void(const T&)>& itemEvent, const T& item) {
        itemEvent.Invoke(item);
        InvokeUpdate();
    }

    engine::Event<void(const List&, const List&)> _valueChanged;
    engine::Event<void(const T&)> _itemAdded;
    engine::Event<void(const T&)> _itemRemoved;
    List _value;
    List _defaultValue;
};

} // namespace korvane::MVVM
