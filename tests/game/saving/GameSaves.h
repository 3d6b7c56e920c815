#pragma once
// The game's saves as it keeps them, for tests of what faults and kills leave behind: the shipped
// save system and the data models it lists, loaded from a copy of their asset files, started
// (every save loaded) on the data folder in use. Each GameSaves is a fresh load with objects of
// its own, as a new run of the game would make them.
//
//   GameSaves::CopyContent(content);
//   GameSaves saves(content);
//   saves.SetProgress(12);
//   saves.system().SaveAll();
#include "engine/assets/AssetStore.h"
#include "korvane/Saving/SaveSystem.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game::test {

class GameSaves {
public:
    // The shipped files the save system needs, copied below `content` at their own paths.
    static void CopyContent(const std::filesystem::path& content);
    // The files the save system writes, below the data folder.
    static std::vector<std::filesystem::path> SaveFiles(const std::filesystem::path& dataDir);

    explicit GameSaves(const std::filesystem::path& content);
    ~GameSaves();
    GameSaves(const GameSaves&) = delete;
    GameSaves& operator=(const GameSaves&) = delete;

    korvane::Saving::SaveSystem& system() { return *_system; }
    korvane::Saving::SaveableBase& models() { return *_models; }

    // One number of progress, as the game keeps several: the money, an upgrade level and the
    // completed levels in the data models, a name made from it, and a key of the static container.
    void SetProgress(int value);
    // The models' number; -1 when the models disagree with each other or with the name (a file
    // holding values no single save wrote).
    int ModelProgress() const;
    // The container's number, 0 when it holds none.
    int ContainerProgress() const;

private:
    template <class T> T& Find(const std::string& path) const;

    engine::AssetStore _store;
    korvane::Saving::SaveSystem* _system = nullptr;
    korvane::Saving::SaveableBase* _models = nullptr;
};

} // namespace game::test
