#include "engine/app/Content.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Exception.h"
#include "engine/scene/BuildSettings.h"

#include <filesystem>

namespace engine {

std::vector<std::string> Content::ReadBuildList(const std::filesystem::path& assetsDir) {
    const std::string file = "build.json";
    nlohmann::json content = ReadJsonFile(assetsDir / file, file);
    auto scenes = content.is_object() ? content.find("scenes") : content.end();
    if (scenes == content.end() || !scenes->is_array())
        throw AssetException(file, "", "scenes", "expected an object with a \"scenes\" array of scene paths");
    if (scenes->empty()) throw AssetException(file, "", "scenes", "the build list holds no scene");
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const auto& entry = (*scenes)[i];
        std::string field = "scenes[" + std::to_string(i) + "]";
        if (!entry.is_string()) throw AssetException(file, "", field, "expected a scene path");
        std::string path = entry.get<std::string>();
        if (!path.ends_with(".scene.json") || !std::filesystem::is_regular_file(assetsDir / path))
            throw AssetException(file, "", field, "no scene file \"" + path + "\" below the assets folder");
        paths.push_back(path);
    }
    return paths;
}

std::vector<std::string> Content::Load(AssetStore& store, const std::filesystem::path& assetsDir) {
    std::vector<std::string> scenes = ReadBuildList(assetsDir);
    store.LoadAll(assetsDir);
    try {
        for (const std::string& scene : scenes) SceneFile::CheckScene(store, scene);
    } catch (...) {
        store.Clear();
        throw;
    }
    BuildSettings::SetScenes(scenes);
    SceneFile::UseAsContentLoader(store);
    return scenes;
}

} // namespace engine
