#include "engine/assets/ContentChecks.h"

#include <vector>

namespace engine {

namespace {
std::vector<ContentCheck>& Checks() {
    static std::vector<ContentCheck> checks;
    return checks;
}
std::vector<SceneObjectsCheck>& ObjectsChecks() {
    static std::vector<SceneObjectsCheck> checks;
    return checks;
}
} // namespace

void ContentChecks::AddSceneObjectsCheck(SceneObjectsCheck check) {
    ObjectsChecks().push_back(std::move(check));
}

void ContentChecks::RunSceneObjectsChecks(const std::string& file,
                                          std::span<GameObject* const> roots) {
    for (const SceneObjectsCheck& check : ObjectsChecks()) check(file, roots);
}

void ContentChecks::Add(ContentCheck check) { Checks().push_back(std::move(check)); }

void ContentChecks::RunAll(const AssetStore& store, std::span<const std::string> buildList) {
    for (const ContentCheck& check : Checks()) check(store, buildList);
}

} // namespace engine
