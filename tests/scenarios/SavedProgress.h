#pragma once
// The player's progress as the shipped game's save holds it, read with `korvane-tool save dump`
// from a data directory: the money, the upgrades and the level progress, each by the data-model
// member that keeps it ("models/PlayerProgress.asset.json#money"). For the scenario tests that
// play the game in several processes on one data directory. The finish bar's count is left out:
// the next finish empties a full bar, so a start after a quit at the fight changes it.
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace engine::test {

// Member key -> its saved data ({"Int32": 5} or a string); null when the save lacks it.
using SavedProgress = std::map<std::string, nlohmann::json>;

inline const std::vector<std::string>& ProgressMembers() {
    static const std::vector<std::string> members = {
        "models/PlayerProgress.asset.json#money",
        "models/Upgrades.asset.json#sizeLevel",
        "models/Upgrades.asset.json#sizePrice",
        "models/Upgrades.asset.json#incomeLevel",
        "models/Upgrades.asset.json#incomePrice",
        "models/HoleRun.asset.json#startBatteryCount",
        "levels/LevelProgress.asset.json#completedLevels",
        "levels/LevelProgress.asset.json#levelNumber",
        "levels/LevelProgress.asset.json#nextLevelGUID"};
    return members;
}

inline nlohmann::json ReadShippedAsset(const std::string& path) {
    return nlohmann::json::parse(std::ifstream(AssetsDir() / path));
}

// The saved progress in `data`; every member is null when nothing was saved yet.
inline SavedProgress ReadSavedProgress(const std::filesystem::path& data) {
    SavedProgress progress;
    for (const std::string& key : ProgressMembers()) progress[key] = nullptr;
    const auto file = data / "saves/save/DataModels.save";
    if (!std::filesystem::exists(file)) return progress;
    const ProcessResult dump = RunProcess(KORVANE_TOOL_EXE, {"save", "dump", file.string()});
    EXPECT_EQ(dump.exitCode, 0) << dump.errors;
    if (dump.exitCode != 0) return progress;
    const nlohmann::json save = nlohmann::json::parse(dump.out);
    for (const std::string& key : ProgressMembers()) {
        const auto hash = key.find('#');
        const nlohmann::json model = ReadShippedAsset(key.substr(0, hash));
        std::string member;
        for (const nlohmann::json& sub : model["subAssets"])
            if (sub["id"] == key.substr(hash + 1)) member = sub["_guid"]["_guid"];
        for (const nlohmann::json& entry : save["Entry[]"])
            if (entry["key"] == model["_guid"]["_guid"])
                for (const nlohmann::json& saved : entry["value"]["MemberSave[]"])
                    if (saved["guid"] == member) progress[key] = saved["data"];
    }
    return progress;
}

// A member's value for a player without a save: its "_defaultValue" in the shipped model.
inline int ShippedDefault(const std::string& key) {
    const auto hash = key.find('#');
    const nlohmann::json model = ReadShippedAsset(key.substr(0, hash));
    for (const nlohmann::json& sub : model["subAssets"])
        if (sub["id"] == key.substr(hash + 1)) return sub["_defaultValue"].get<int>();
    ADD_FAILURE() << "no member " << key;
    return -1;
}

inline int SavedInt(const SavedProgress& progress, const std::string& key) {
    const nlohmann::json& data = progress.at(key);
    return data.is_object() ? data["Int32"].get<int>() : -1;
}

// The scene of the level the save goes on with: the level handle its next-level GUID names.
inline std::string SavedNextScene(const SavedProgress& progress) {
    const nlohmann::json& guid = progress.at("levels/LevelProgress.asset.json#nextLevelGUID");
    if (!guid.is_string()) return "";
    for (const auto& file : std::filesystem::directory_iterator(AssetsDir() / "levels/handles")) {
        const nlohmann::json handle = nlohmann::json::parse(std::ifstream(file.path()));
        if (handle["_guid"]["_guid"] == guid) return handle["_buildPath"];
    }
    return "";
}

} // namespace engine::test
