/*
 * Turns the JSON of a scene file into live objects of a scene. The reader first makes the objects
 * and collects their references, and these are resolved only afterwards, so an object can refer to
 * one that comes later in the file. Loading and checking share this path, but loading logs an
 * asset fault while checking passes it on to the caller.
 */
#include "engine/assets/SceneFile.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentChecks.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Scenes.h"

namespace engine {

std::vector<GameObject*> SceneFile::BuildContent(const AssetStore& store, const std::string& shown,
                                                 const nlohmann::json& content, Scene target) {
    if (!content.is_object() || !content.contains("objects"))
        throw AssetException(shown, "", "objects",
                             "a scene file is an object with an \"objects\" array");
    // A misspelt key beside "objects" becomes an error here instead of being silently ignored.
    for (const auto& [key, value] : content.items())
        if (key != "objects") throw AssetException(shown, "", key, "no such key of a scene");

    AssetReferences references(store, AssetStore::ObjectAdapter());
    ObjectTreeReader reader(
        references, [&store](std::string_view file) { return store.TemplateContent(file); });
    std::vector<GameObject*> roots = reader.BuildAll(shown, content["objects"], target);
    try {
        // The reader has finished by now and no longer undoes its work, so a failure here must
        // destroy the roots it returned.
        references.ResolveAll();
    } catch (...) {
        for (GameObject* root : roots) DestroyImmediate(*root);
        throw;
    }
    return roots;
}

void SceneFile::Build(const AssetStore& store, const std::string& path, Scene target) {
    BuildContent(store, path, ReadJsonFile(store.root() / path, path), target);
}

void SceneFile::LoadContent(const AssetStore& store, Scene& scene) {
    // Only asset faults end here; other exceptions pass through to the caller.
    try {
        Build(store, scene.path(), scene);
    } catch (const AssetException& error) {
        Log::Exception(error);
    }
}

void SceneFile::CheckScene(const AssetStore& store, const std::string& path) {
    Scene dormant = SceneSystem::Current().AssetScene();
    // Build returns no roots, so they are found by difference: with A and B before and A, B and C
    // after, only C is checked and destroyed.
    std::vector<GameObject*> before = dormant.GetRootGameObjects();
    Build(store, path, dormant);
    std::vector<GameObject*> built;
    for (GameObject* root : dormant.GetRootGameObjects())
        if (std::find(before.begin(), before.end(), root) == before.end()) built.push_back(root);
    try {
        ContentChecks::RunSceneObjectChecks(path, built);
    } catch (...) {
        for (GameObject* root : built) DestroyImmediate(*root);
        throw;
    }
    for (GameObject* root : built) DestroyImmediate(*root);
}

void SceneFile::UseAsContentLoader(const AssetStore& store) {
    // The loader holds the store by reference, so the store must outlive it.
    Scenes::SetContentLoader([&store](Scene& scene) { LoadContent(store, scene); });
}

} // namespace engine
