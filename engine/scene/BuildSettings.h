#pragma once
// The build list: the ordered scene paths the game may load. A scene's build index is its place
// in the list; its name is the file name without extensions. Process-wide: the asset loader sets
// it at start-up from assets/build.json (tests set their own).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BuildSettings {
public:
    static void SetScenes(std::vector<std::string> paths);
    static const std::vector<std::string>& scenes();
    static int sceneCountInBuildSettings();
    // -1 when the path is not in the list.
    static int GetBuildIndexByScenePath(std::string_view path);
    // Empty when index is outside the list.
    static std::string GetScenePathByBuildIndex(int index);
    // Resolves what a load names: a path of the list, or else the name of exactly one listed
    // scene. -1 when neither matches.
    static int Resolve(std::string_view pathOrName);

    // "Level1" for "scenes/Level1.scene.json".
    static std::string SceneNameFromPath(std::string_view path);
};

} // namespace engine
