/*
 * Answers questions about a scene by looking its handle up afresh in the current run's
 * SceneSystem. With no run, or a handle that finds no record, the answers are empty, -1, false or
 * 0.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/SceneSystem.h"

namespace engine {

namespace {
const detail::SceneData* Find(int handle) {
    SceneSystem* system = SceneSystem::CurrentOrNull();
    return system ? system->FindScene(handle) : nullptr;
}
} // namespace

std::string Scene::name() const {
    const auto* data = Find(_handle);
    return data ? data->name : std::string();
}

std::string Scene::path() const {
    const auto* data = Find(_handle);
    return data ? data->path : std::string();
}

int Scene::buildIndex() const {
    const auto* data = Find(_handle);
    return data ? data->buildIndex : -1;
}

bool Scene::isLoaded() const {
    const auto* data = Find(_handle);
    return data && data->state == detail::SceneData::State::Loaded;
}

bool Scene::IsValid() const {
    const auto* data = Find(_handle);
    return data && data->state != detail::SceneData::State::Unloaded;
}

// Roots count just for a loaded scene: one still loading or already unloaded has a record, yet
// reports 0.
int Scene::rootCount() const { return isLoaded() ? int(Find(_handle)->roots.size()) : 0; }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> result;
    if (!isLoaded()) return result;
    for (Transform* root : Find(_handle)->roots) result.push_back(&root->gameObject());
    return result;
}

} // namespace engine
