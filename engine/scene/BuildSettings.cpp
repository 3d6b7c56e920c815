/*
 * Keeps the ordered paths in one static vector that the lookups reach through List(). SetScenes
 * replaces the whole list, so indices obtained earlier may then point at other scenes. Lookups
 * scan from the front, and their result is a position in that list.
 */
#include "engine/scene/BuildSettings.h"

namespace engine {

namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> paths;
    return paths;
}
} // namespace

void BuildSettings::SetScenes(std::vector<std::string> paths) { List() = std::move(paths); }

const std::vector<std::string>& BuildSettings::scenes() { return List(); }

int BuildSettings::sceneCountInBuildSettings() { return int(List().size()); }

// Compares the exact text, case included; a path listed twice gives its first index.
int BuildSettings::GetBuildIndexByScenePath(std::string_view path) {
    const auto& paths = List();
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == path) return int(i);
    return -1;
}

std::string BuildSettings::GetScenePathByBuildIndex(int index) {
    const auto& paths = List();
    return index >= 0 && index < int(paths.size()) ? paths[std::size_t(index)] : std::string();
}

// A full path wins over a name. With "a/Menu.json" and "b/Menu.json" listed, "Menu" sets found to
// 0, then meets index 1 and gives -1.
int BuildSettings::Resolve(std::string_view pathOrName) {
    if (int index = GetBuildIndexByScenePath(pathOrName); index >= 0) return index;
    const auto& paths = List();
    int found = -1;
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (SceneNameFromPath(paths[i]) == pathOrName) {
            if (found >= 0) return -1; // ambiguous: the caller must give the path
            found = int(i);
        }
    return found;
}

std::string BuildSettings::SceneNameFromPath(std::string_view path) {
    auto slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Cuts at the first dot; without one, find gives npos and substr keeps the whole name.
    return std::string(file.substr(0, file.find('.')));
}

} // namespace engine
