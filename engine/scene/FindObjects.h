#pragma once
// Components of type T over all loaded scenes (then the kept-across-loads scene), in hierarchy
// order. Objects inactive in the hierarchy are skipped unless includeInactive. The pointers are
// for immediate use; the overload with an output vector reuses its storage (per-frame passes).
#include "engine/scene/SceneSystem.h"

#include <vector>

namespace engine {

template <class T> void FindObjectsByType(std::vector<T*>& out, bool includeInactive = false) {
    out.clear();
    SceneSystem::Current().VisitObjects(includeInactive, [&](GameObject& object) {
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& component = object.GetComponentAt(i);
            if (component.IsDestroying()) continue;
            if (T* match = dynamic_cast<T*>(&component)) out.push_back(match);
        }
    });
}

template <class T> std::vector<T*> FindObjectsByType(bool includeInactive = false) {
    std::vector<T*> result;
    FindObjectsByType<T>(result, includeInactive);
    return result;
}

template <class T> T* FindFirstObjectByType(bool includeInactive = false) {
    T* found = nullptr;
    SceneSystem::Current().VisitObjects(includeInactive, [&](GameObject& object) {
        if (!found) found = object.GetComponent<T>();
    });
    return found;
}

} // namespace engine
