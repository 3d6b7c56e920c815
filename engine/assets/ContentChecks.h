#pragma once
// Checks of loaded content that look across files and at the build list (every scene handle
// names a listed scene, say). The layers above the engine add theirs from static initialisers;
// Content::Load runs them once every asset is loaded, so such a fault stops the load like a
// broken file instead of failing when the game gets there.
#include <functional>
#include <span>
#include <string>

namespace engine {

class AssetStore;
class GameObject;

// Throws an AssetException naming the file, object and field of the first fault it finds.
using ContentCheck =
    std::function<void(const AssetStore& store, std::span<const std::string> buildList)>;
// The same for one object of a built scene file (references resolved), called for every object of
// the file, parents before children: settings of components that only make sense together, such
// as a panel and the model it shows.
using SceneObjectCheck = std::function<void(const std::string& file, GameObject& object)>;

class ContentChecks {
public:
    static void Add(ContentCheck check);
    // Runs every check, in the order they were added.
    static void RunAll(const AssetStore& store, std::span<const std::string> buildList);

    static void AddSceneObjectCheck(SceneObjectCheck check);
    // Runs every object check on every object of a built scene, check by check in the order they
    // were added.
    static void RunSceneObjectChecks(const std::string& file, std::span<GameObject* const> roots);
};

} // namespace engine
