#pragma once
// Loading the game's content folder: every asset, the build list ("build.json": { "scenes":
// [paths below the folder] }), a check of every listed scene and the ContentChecks across files.
// All of it happens before anything starts, so broken content stops the game with nothing
// half-loaded.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class AssetStore;

class Content {
public:
    // Returns the build list. Throws AssetException for the first fault. Needs a running engine
    // (templates and the scene check build objects in the dormant asset scene).
    static std::vector<std::string> Load(AssetStore& store, const std::filesystem::path& assetsDir);
    // Entries are plain relative paths ("scenes/Level1.scene.json"): absolute ones, ones with
    // "..", "." or backslashes are refused.
    static std::vector<std::string> ReadBuildList(const std::filesystem::path& assetsDir);
};

} // namespace engine
