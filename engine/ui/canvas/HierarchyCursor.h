#pragma once
// Reads components kept in hierarchy order (a ComponentRegistry's list) object by object while a
// subtree is walked depth-first. A subtree's members are one run of that list, so each object
// visited costs a comparison or two, whatever components it has and of whatever types.
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace engine::ui {

template <class T> class HierarchyCursor {
public:
    // Starts at the first member on `first` or after it in hierarchy order. The list must stay as
    // it is (no joins, leaves or moves) while the cursor reads it.
    HierarchyCursor(std::span<T* const> members, const GameObject& first, SceneSystem& scenes)
        : _members(members), _scenes(&scenes) {
        const Component& start = first.transform(); // an object's first component
        const auto at = std::ranges::partition_point(
            members, [&](const T* member) { return scenes.InHierarchyOrder(*member, start); });
        _next = static_cast<std::size_t>(at - members.begin());
    }

    // The members on `object`, in component order. Objects must be asked for in hierarchy order;
    // members on objects that were skipped (an inactive subtree) are passed over.
    std::span<T* const> On(const GameObject& object) {
        const Component& here = object.transform();
        while (_next < _members.size() && &_members[_next]->gameObject() != &object &&
               _scenes->InHierarchyOrder(*_members[_next], here))
            ++_next;
        const std::size_t begin = _next;
        while (_next < _members.size() && &_members[_next]->gameObject() == &object) ++_next;
        return _members.subspan(begin, _next - begin);
    }

private:
    std::span<T* const> _members;
    SceneSystem* _scenes;
    std::size_t _next = 0;
};

} // namespace engine::ui
