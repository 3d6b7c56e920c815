#pragma once
// Small pooled components for the pool suites: a coin that writes every pool hook into a journal,
// and templates made in the dormant asset scene as element templates are.
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "korvane/Pooling/PoolElementBehaviour.h"

#include <string>
#include <vector>

namespace pooltest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

struct Coin final : korvane::Pooling::PoolElementBehaviour {
    int value = 1;
    void OnCreateInPool() override { Journal().push_back("create"); }
    void OnGetInPool() override { Journal().push_back("get"); }
    void OnReleaseInPool() override { Journal().push_back("release"); }
    void OnDestroyInPool() override { Journal().push_back("destroy"); }
    void Reflect(engine::Reflector& r) override { r.Field("value", value); }
};

// A plain component, for pools of any component and for objects of the wrong type.
struct Gem final : engine::Component {
    void Reflect(engine::Reflector&) override {}
};

// A root object in the asset scene with a T, as a loaded element template is.
template <class T> T& MakeTemplate(const std::string& name) {
    engine::GameObject& object =
        engine::GameObject::Create(name, engine::SceneSystem::Current().AssetScene());
    return object.AddComponent<T>();
}

} // namespace pooltest
