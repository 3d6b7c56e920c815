/*
 * Collects checks in two lists, one for the whole store with the build list and one for single
 * scene objects, and runs each list on request. Nothing here catches what a check throws, so the
 * first fault skips the checks still to come.
 */
#include "engine/assets/ContentChecks.h"

#include "engine/scene/GameObject.h"

#include <vector>

namespace engine {

namespace {
// A local static is built on the first call, so a static initialiser in another file can add a
// check whatever the initialisation order.
std::vector<ContentCheck>& Checks() {
    static std::vector<ContentCheck> checks;
    return checks;
}
std::vector<SceneObjectCheck>& ObjectChecks() {
    static std::vector<SceneObjectCheck> checks;
    return checks;
}

void CheckTree(const SceneObjectCheck& check, const std::string& file, GameObject& object) {
    check(file, object);
    Transform& transform = object.transform();
    for (int i = 0; i < transform.childCount(); ++i)
        CheckTree(check, file, transform.GetChild(i).gameObject());
}
} // namespace

void ContentChecks::AddSceneObjectCheck(SceneObjectCheck check) {
    ObjectChecks().push_back(std::move(check));
}

// The root pointers must not be null, since they are dereferenced without a test.
void ContentChecks::RunSceneObjectChecks(const std::string& file,
                                         std::span<GameObject* const> roots) {
    for (const SceneObjectCheck& check : ObjectChecks())
        for (GameObject* root : roots) CheckTree(check, file, *root);
}

void ContentChecks::Add(ContentCheck check) { Checks().push_back(std::move(check)); }

void ContentChecks::RunAll(const AssetStore& store, std::span<const std::string> buildList) {
    for (const ContentCheck& check : Checks()) check(store, buildList);
}

} // namespace engine
