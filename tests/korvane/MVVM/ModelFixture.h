#pragma once
// Loads data-model assets from JSON into a store of the test's own: the sample model of this
// folder's data/, or files written by the test into a scratch folder.
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <string_view>

namespace korvane::MVVM::test {

class ModelFixture {
public:
    static constexpr const char* SAMPLE = "PlayerProgress.asset.json";

    engine::AssetStore store;

    void LoadSample();
    // File name below the scratch folder -> content.
    void Load(const std::map<std::string, nlohmann::json>& files);

    template <class T> T& Get(std::string_view path) {
        T* found = store.Find<T>(path);
        if (!found) throw engine::KeyNotFoundException("no asset " + std::string(path));
        return *found;
    }
};

// A member sub-asset with a user-defined id as its GUID.
nlohmann::json Member(const std::string& id, const std::string& type,
                      nlohmann::json fields = nlohmann::json::object());
// A model file whose members are the given sub-assets, listed in order.
nlohmann::json Model(const std::vector<nlohmann::json>& members,
                     const std::string& modelId = "model");

} // namespace korvane::MVVM::test
