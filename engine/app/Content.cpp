/*
 * Reads and checks the build list, then fills the asset store and checks the listed scenes against
 * it. The list comes first, so a fault in it is reported before an asset is loaded. The scene list
 * and the content loader are set only once the checks have passed.
 */
#include "engine/app/Content.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentChecks.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Exception.h"
#include "engine/scene/BuildSettings.h"

#include <filesystem>

namespace engine {

namespace {

// Why a build list entry is not a plain scene path below the assets folder; empty when it is one.
// Scenes are told apart by their path, so the list holds the one form a handle or a load names.
std::string BuildPathProblem(const std::string& path) {
    const std::string quoted = "\"" + path + "\"";
    const std::filesystem::path entry(path);
    // On Windows a path such as "/scenes/A.scene.json" has no drive and does not count as
    // absolute, hence the second test.
    if (entry.is_absolute() || path.starts_with('/'))
        return quoted + " is an absolute path; give the scene's path below the assets folder";
    if (path.find('\\') != std::string::npos)
        return quoted + " holds a backslash; separate folders with \"/\"";
    // Compares whole path parts, so a file name that merely contains two dots is not refused here.
    for (const auto& part : entry)
        if (part == "..")
            return quoted + " goes up with \"..\"; give the scene's path below the assets folder";
    // Catches what the tests above let through, such as "./A.scene.json" or
    // "scenes//A.scene.json", and offers the normal form in the message. It runs after them so
    // that their more exact messages win.
    if (const std::string plain = entry.lexically_normal().generic_string(); plain != path)
        return quoted + " is not written plainly; give it as \"" + plain + "\"";
    if (!path.ends_with(".scene.json")) return quoted + " is not a scene file (\".scene.json\")";
    return {};
}

} // namespace

std::vector<std::string> Content::ReadBuildList(const std::filesystem::path& assetsDir) {
    const std::string file = "build.json";
    nlohmann::json content = ReadJsonFile(assetsDir / file, file);
    // A file whose top level is not an object gets end() and so the same message as one without
    // the key.
    auto scenes = content.is_object() ? content.find("scenes") : content.end();
    if (scenes == content.end() || !scenes->is_array())
        throw AssetException(file, "", "scenes",
                             "expected an object with a \"scenes\" array of scene paths");
    // Player::Run takes the front of this list as its first scene, so it must hold at least one.
    if (scenes->empty()) throw AssetException(file, "", "scenes", "the build list holds no scene");
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const auto& entry = (*scenes)[i];
        std::string field = "scenes[" + std::to_string(i) + "]";
        if (!entry.is_string()) throw AssetException(file, "", field, "expected a scene path");
        std::string path = entry.get<std::string>();
        if (std::string problem = BuildPathProblem(path); !problem.empty())
            throw AssetException(file, "", field, problem);
        if (!std::filesystem::is_regular_file(assetsDir / path))
            throw AssetException(file, "", field,
                                 "no scene file \"" + path + "\" below the assets folder");
        paths.push_back(path);
    }
    return paths;
}

std::vector<std::string> Content::Load(AssetStore& store, const std::filesystem::path& assetsDir) {
    std::vector<std::string> scenes = ReadBuildList(assetsDir);
    store.LoadAll(assetsDir);
    try {
        for (const std::string& scene : scenes) SceneFile::CheckScene(store, scene);
        ContentChecks::RunAll(store, scenes);
    } catch (...) {
        // Empties the store of what LoadAll put there, then passes the same exception on to the
        // caller.
        store.Clear();
        throw;
    }
    BuildSettings::SetScenes(scenes);
    SceneFile::UseAsContentLoader(store);
    return scenes;
}

} // namespace engine
