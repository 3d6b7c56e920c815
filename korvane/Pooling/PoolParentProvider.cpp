/*
 * Gives pools a place in the scene for parked instances: one shared root made on demand, with a
 * new child object for each GetParent call. GetParent and RegisterParent both go through
 * BaseParent, so either may come first.
 */
#include "korvane/Pooling/PoolParentProvider.h"

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"

namespace korvane::Pooling {

namespace {
// Dead once its run is torn down, so the next run makes its own.
engine::Ref<engine::Transform>& BaseParentSlot() {
    static engine::Ref<engine::Transform> slot;
    return slot;
}
} // namespace

engine::Transform& PoolParentProvider::BaseParent() {
    engine::Ref<engine::Transform>& slot = BaseParentSlot();
    // Tests false before first use and again once the root is destroyed; both cases make a new
    // root.
    if (!slot) {
        engine::GameObject& object = engine::GameObject::Create(BASE_PARENT_NAME);
        engine::DontDestroyOnLoad(object);
        slot = engine::Ref<engine::Transform>(object.transform());
    }
    return *slot;
}

engine::Transform& PoolParentProvider::GetParent(const std::string& poolItemName) {
    return engine::GameObject::Create(poolItemName + "_pool", BaseParent()).transform();
}

void PoolParentProvider::RegisterParent(engine::Transform& parent) {
    parent.SetParent(&BaseParent());
}

} // namespace korvane::Pooling
