#pragma once
// The contract of a collection property: a property whose value is a whole list of T, and an
// editable list whose additions and removals are announced item by item. Collection assets and
// collection references implement it; the reads are the list's own and raise nothing.
#include "engine/core/Exception.h"
#include "korvane/MVVM/DataModelProperty.h"
#include "korvane/MVVM/Forward.h"
#include "korvane/MVVM/PropertyInterfaces.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace korvane::MVVM {

// Marks every collection property, whatever its element type.
template <> class IDataModelCollectionProperty<void> {
public:
    virtual ~IDataModelCollectionProperty() = default;
};

template <class T> class IDataModelCollectionProperty
    : public virtual IDataModelCollectionProperty<void>,
      public virtual IDataModelProperty<std::vector<T>> {
public:
    using List = std::vector<T>;
    using ItemAddedCallback = engine::Delegate<void(const T& item)>;
    using ItemRemovedCallback = engine::Delegate<void(const T& item)>;

    // Raised with the item after it joined the list, before the update of the whole list.
    virtual engine::Event<void(const T&)>& ItemAdded() = 0;
    // Raised with the item after it left the list, before the update of the whole list.
    virtual engine::Event<void(const T&)>& ItemRemoved() = 0;

    // Every change below ends with one InvokeUpdate: VoidValueChanged, then ValueChanged with the
    // current list as old and new. An index outside the list throws ArgumentOutOfRangeException
    // and raises nothing.
    virtual void Add(const T& item) = 0;
    virtual void Insert(std::size_t index, const T& item) = 0;
    // Removes the first equal element; false, and nothing raised, when there is none.
    virtual bool Remove(const T& item) = 0;
    virtual void RemoveAt(std::size_t index) = 0;
    // Removes the elements from the last to the first, one ItemRemoved each; updates also when
    // the list was empty.
    virtual void Clear() = 0;
    // Replaces one element; no item notification.
    virtual void SetAt(std::size_t index, const T& item) = 0;

    std::size_t Count() const { return this->Value().size(); }
    bool IsReadOnly() const { return false; }
    typename List::const_reference At(std::size_t index) const {
        const List& list = this->Value();
        if (index >= list.size()) ThrowIndexOutOfRange(index, list.size());
        return list[index];
    }
    typename List::const_reference operator[](std::size_t index) const { return At(index); }
    // The position of the first equal element (by the equality of T), or -1.
    std::ptrdiff_t IndexOf(const T& item) const {
        const List& list = this->Value();
        auto found = std::find_if(list.begin(), list.end(), [&](const T& element) {
            return GenericDataModelProperty<T>::EqualityComparer::Default.Equals(element, item);
        });
        return found == list.end() ? -1 : found - list.begin();
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    // Copies the list into `destination` from `index` on; throws ArgumentException when it does
    // not fit there.
    void CopyTo(std::span<T> destination, std::size_t index) const {
        const List& list = this->Value();
        if (index > destination.size())
            ThrowIndexOutOfRange(index, destination.size() + 1, "the destination");
        if (destination.size() - index < list.size())
            throw engine::ArgumentException(
                "Destination array was not long enough: " + std::to_string(list.size()) +
                    " items from index " + std::to_string(index) + " into " +
                    std::to_string(destination.size()) + ".",
                "destination");
        std::copy(list.begin(), list.end(),
                  destination.begin() + static_cast<std::ptrdiff_t>(index));
    }
    auto begin() const { return this->Value().begin(); }
    auto end() const { return this->Value().end(); }

protected:
    // `limit` is the number of valid indices; `where` names the list.
    [[noreturn]] static void ThrowIndexOutOfRange(std::size_t index, std::size_t limit,
                                                  const std::string& where = "the list") {
        throw engine::ArgumentOutOfRangeException(
            "Index " + std::to_string(index) + " is out of range of " + where +
                ": it must be below " + std::to_string(limit) + ".",
            "index");
    }
};

} // namespace korvane::MVVM
