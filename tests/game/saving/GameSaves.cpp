/*
 * Ties one number to everything a save has to keep, so that a test can write it in one run and
 * read it back in another. The constructor loads an asset store of its own, looks up the save
 * system and the models in it, and then starts the system. SetProgress spreads the number over
 * four model properties and one container key, and the two getters read it back. The models belong
 * to each instance's store, but the container is reached through a static call, not through the
 * instance.
 */
#include "tests/game/saving/GameSaves.h"

#include "engine/core/Exception.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "korvane/MVVM/TypedProperties.h"
#include "tests/support/TestPaths.h"

namespace game::test {

namespace {

namespace fs = std::filesystem;
using korvane::MVVM::IntProperty;
using korvane::MVVM::StringProperty;

constexpr const char* kSaveSystem = "saving/SaveSystem.asset.json";
constexpr const char* kMoney = "models/PlayerProgress.asset.json#money";
constexpr const char* kName = "models/PlayerProgress.asset.json#playerName";
constexpr const char* kUpgrade = "models/Upgrades.asset.json#sizeLevel";
constexpr const char* kCompleted = "levels/LevelProgress.asset.json#completedLevels";
constexpr const char* kContainerKey = "progress";

// 12 gives "player-12", so a name left from another save no longer matches the money.
std::string NameOf(int value) { return "player-" + std::to_string(value); }

} // namespace

void GameSaves::CopyContent(const fs::path& content) {
    for (const char* file :
         {kSaveSystem, "levels/LevelProgress.asset.json", "models/PlayerProgress.asset.json",
          "models/HoleRun.asset.json", "models/Upgrades.asset.json", "models/Finish.asset.json"}) {
        fs::create_directories((content / file).parent_path());
        fs::copy_file(engine::test::AssetsDir() / file, content / file,
                      fs::copy_options::overwrite_existing);
    }
}

// Both files share one folder, and callers take that folder from the first entry, so the list must
// not be empty.
std::vector<fs::path> GameSaves::SaveFiles(const fs::path& dataDir) {
    return {dataDir / "saves/save/STATIC_CONTAINER.save", dataDir / "saves/save/DataModels.save"};
}

GameSaves::GameSaves(const fs::path& content) {
    _store.LoadAll(content);
    _system = &Find<korvane::Saving::SaveSystem>(kSaveSystem);
    _models = &Find<korvane::Saving::SaveableBase>(std::string(kSaveSystem) + "#models");
    // Comes after both lookups, so a missing asset throws before the system starts.
    _system->Init();
}

GameSaves::~GameSaves() {
    _system->Destory();
    // The autosaver calls this system, which goes with the store.
    if (korvane::Saving::AutoSaver* saver = _system->autoSaver())
        engine::DestroyImmediate(saver->gameObject());
}

// Throws on a missing asset, so callers can use the reference unchecked. It points into _store and
// is valid only while this object lives.
template <class T> T& GameSaves::Find(const std::string& path) const {
    T* found = _store.Find<T>(path);
    if (!found) throw engine::KeyNotFoundException("no asset " + path + " in the save content");
    return *found;
}

void GameSaves::SetProgress(int value) {
    Find<IntProperty>(kMoney).SetValue(value);
    Find<IntProperty>(kUpgrade).SetValue(value);
    Find<IntProperty>(kCompleted).SetValue(value);
    Find<StringProperty>(kName).SetValue(NameOf(value));
    korvane::Saving::SaveSystem::Container()->SetInt(kContainerKey, value);
}

int GameSaves::ModelProgress() const {
    const int money = Find<IntProperty>(kMoney).Value();
    const bool agree = Find<IntProperty>(kUpgrade).Value() == money &&
                       Find<IntProperty>(kCompleted).Value() == money &&
                       Find<StringProperty>(kName).Value() == NameOf(money);
    // Money 12 and upgrade 12 with completed levels 11 give -1, as does money 12 with "player-11".
    return agree ? money : -1;
}

int GameSaves::ContainerProgress() const {
    return korvane::Saving::SaveSystem::Container()->GetInt(kContainerKey);
}

} // namespace game::test
