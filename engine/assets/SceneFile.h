#pragma once
// The ".scene.json" files: { "objects": [ <object nodes, see ObjectTreeReader> ] }. A scene's
// build path is its path below the assets folder. Scenes load while the game runs, so the boot
// checks every scene of the build list once at start-up (CheckScene), and a fault found then
// stops the game like any broken asset.
#include "engine/scene/Scene.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

class AssetStore;
class GameObject;

class SceneFile {
public:
    // Makes the objects of the scene's file in that scene; the scene system's content loader.
    // A broken file is logged as an error and leaves the scene empty.
    static void LoadContent(const AssetStore& store, Scene& scene);
    // Builds the scene's objects in the dormant asset scene, runs the scene objects checks
    // (ContentChecks) on them and destroys them again; throws the AssetException of the first
    // fault.
    static void CheckScene(const AssetStore& store, const std::string& path);
    // Installs LoadContent, reading from the store, as the content loader of the current run.
    static void UseAsContentLoader(const AssetStore& store);
    // Makes the objects of a scene file's content (errors name the file as `shown`) in the
    // scene, references resolved; returns the roots made. Throws AssetException, leaving nothing.
    static std::vector<GameObject*> BuildContent(const AssetStore& store, const std::string& shown,
                                                 const nlohmann::json& content, Scene target);

private:
    static void Build(const AssetStore& store, const std::string& path, Scene target);
};

} // namespace engine
