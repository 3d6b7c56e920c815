// The save system's load path with the game's own save settings and data models (the shipped
// saving/SaveSystem.asset.json and the asset files it refers to, loaded from a copy in the scratch
// folder, so the target needs only the saving libraries): the input is the file of one top-level
// save, picked by the first byte (the static container or the data models' save). Whatever the
// bytes, loading never throws: a file that loads is saved and loaded again to the same state, and
// a refused one leaves the save as it was. Save files go to the scratch folder too.
#include "engine/assets/AssetStore.h"
#include "engine/loop/Runtime.h"
#include "engine/nrbf/ValueText.h"
#include "engine/platform/Application.h"
#include "korvane/Saving/SaveSystem.h"
#include "tests/fuzz/support/FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <set>
#include <vector>

namespace {

namespace fs = std::filesystem;
using korvane::fuzz::Fail;
using korvane::Saving::SaveableBase;
using korvane::Saving::SaveSystem;

// Copies an asset file and, through every reference to another asset file it holds, those files
// too, so the copy loads on its own.
void CopyWithReferences(const fs::path& from, const fs::path& to, const std::string& file,
                        std::set<std::string>& copied) {
    if (!copied.insert(file).second) return;
    fs::create_directories((to / file).parent_path());
    fs::copy_file(from / file, to / file);
    std::vector<const nlohmann::json*> pending{};
    const nlohmann::json content = nlohmann::json::parse(std::ifstream(from / file));
    pending.push_back(&content);
    while (!pending.empty()) {
        const nlohmann::json* node = pending.back();
        pending.pop_back();
        if (node->is_structured())
            for (const auto& child : *node) pending.push_back(&child);
        if (!node->is_string()) continue;
        const std::string text = node->get<std::string>();
        const std::string path = text.substr(0, text.find('#'));
        if (path.ends_with(".asset.json") && fs::is_regular_file(from / path))
            CopyWithReferences(from, to, path, copied);
    }
}

struct Game {
    std::unique_ptr<engine::Runtime> runtime;
    engine::AssetStore store;
    SaveSystem* saveSystem = nullptr;
    std::vector<SaveableBase*> saves; // the top-level saves, the container first
    std::vector<engine::nrbf::Value> defaults;

    Game() {
        korvane::fuzz::SilenceLog();
        engine::Application::SetPersistentDataPath(korvane::fuzz::ScratchFolder() / "data");
        runtime = std::make_unique<engine::Runtime>();
        const fs::path assets = korvane::fuzz::ScratchFolder() / "assets";
        std::set<std::string> copied;
        CopyWithReferences(fs::path(KORVANE_SOURCE_DIR) / "assets", assets,
                           "saving/SaveSystem.asset.json", copied);
        store.LoadAll(assets);
        const auto systems = store.FindAll<SaveSystem>();
        if (systems.size() != 1) Fail("the shipped assets should hold one save system");
        saveSystem = systems.front();
        // Nothing but the target writes.
        saveSystem->_autosavingSettings.autosaveInterval.enabled = false;
        saveSystem->_autosavingSettings.onApplicationQuit = false;
        saveSystem->Init();
        for (SaveableBase* save : saveSystem->GetTopLevelSaves()) {
            save->LoadDefault();
            saves.push_back(save);
            defaults.push_back(save->SerializeWithoutType());
        }
        if (saves.size() < 2) Fail("expected the static container and the data models' save");
    }
    ~Game() {
        runtime->Shutdown();
        store.Clear();
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Game& game = TheGame();
    const std::size_t which = data[0] % game.saves.size();
    SaveableBase& save = *game.saves[which];
    const fs::path file = game.saveSystem->FilePath(save.ID());
    fs::remove_all(file.parent_path());
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    // The container keeps what it holds on LoadDefault, so every save is put back to the state
    // it started in: each input meets the same saves.
    for (std::size_t i = 0; i < game.saves.size(); ++i)
        game.saves[i]->DeserializeWithoutType(game.defaults[i]);

    game.saveSystem->Load(save);
    const engine::nrbf::Value loaded = save.SerializeWithoutType();
    if (!save.successfulyLoaded()) {
        if (!(loaded == game.defaults[which]))
            Fail("a refused file changed the save", engine::nrbf::ToText(loaded));
        return 0;
    }
    game.saveSystem->Save(save);
    game.saveSystem->Load(save);
    if (!save.successfulyLoaded()) Fail("a save written from a loaded file does not load");
    const engine::nrbf::Value again = save.SerializeWithoutType();
    if (!(again == loaded))
        Fail("saved and loaded again, the state changed",
             engine::nrbf::ToText(loaded) + "  became  " + engine::nrbf::ToText(again));
    return 0;
}
