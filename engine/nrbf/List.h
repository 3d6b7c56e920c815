#pragma once
// A System.Collections.Generic.List`1 as a save stores it: the elements plus the capacity and
// version counter that the standard formatter writes alongside them (members _items, _size,
// _version). Kept so that a file read and written again keeps its exact bytes.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine::nrbf {

template <class T> struct List {
    std::vector<T> items;
    // Length of the stored _items array; at least items.size().
    std::int32_t capacity = 0;
    // The list's modification counter (one per Add).
    std::int32_t version = 0;

    List() = default;
    // A list built by adding the items one at a time, as collection members do: capacity grows
    // 0, 4, 8, 16, ... and every Add counts one version.
    List(std::vector<T> values)
        : items(std::move(values)), capacity(GrownCapacity(items.size())),
          version(static_cast<std::int32_t>(items.size())) {}
    List(std::initializer_list<T> values) : List(std::vector<T>(values)) {}
    List(std::vector<T> values, std::int32_t capacity_, std::int32_t version_)
        : items(std::move(values)), capacity(capacity_), version(version_) {}

    static std::int32_t GrownCapacity(std::size_t count) {
        std::int64_t result = 0;
        while (result < static_cast<std::int64_t>(count)) result = result == 0 ? 4 : result * 2;
        return static_cast<std::int32_t>(result);
    }

    friend bool operator==(const List&, const List&) = default;
};

using BoolList = List<bool>;
using IntList = List<std::int32_t>;
using StringList = List<std::string>;

} // namespace engine::nrbf
