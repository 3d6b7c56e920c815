#pragma once
// The enabled components of one kind (renderers, cameras, lights), kept by the system that uses
// them so a per-frame pass never searches the scene for them. Components join from OnEnable and
// leave from OnDisable. Reading them in hierarchy order sorts only after a join or a change of the
// hierarchy (SceneSystem::hierarchyVersion), so a steady frame pays nothing for the order.
#include "engine/scene/SceneSystem.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

template <class T> class ComponentRegistry {
public:
    // Once per OnEnable: OnEnable and OnDisable come in pairs, so nobody joins twice.
    void Add(T& component) {
        _members.push_back(&component);
        _sortedAt = 0;
    }
    // Keeps the others' order. One member at most matches, so the search stops at it (every
    // deactivation of a renderer comes through here).
    void Remove(T& component) {
        auto found = std::find(_members.begin(), _members.end(), &component);
        if (found != _members.end()) _members.erase(found);
    }
    void Clear() { _members.clear(); }

    bool empty() const { return _members.empty(); }
    std::size_t size() const { return _members.size(); }

    // Hierarchy order, the components of one object in their order. Valid until a component
    // joins or leaves.
    std::span<T* const> InHierarchyOrder() {
        SceneSystem& scenes = SceneSystem::Current();
        if (_sortedAt != scenes.hierarchyVersion()) {
            std::sort(_members.begin(), _members.end(),
                      [&](const T* a, const T* b) { return scenes.InHierarchyOrder(*a, *b); });
            _sortedAt = scenes.hierarchyVersion();
        }
        return _members;
    }

private:
    std::vector<T*> _members;
    std::uint64_t _sortedAt = 0; // hierarchy version of the last sort; 0 after a join
};

} // namespace engine
