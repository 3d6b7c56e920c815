// The content loader: the first byte picks the kind of file, the rest is its text. A scene is
// checked as the boot checks the build list's scenes; a data asset (a level graph among them) and
// an element template are loaded as one more file beside the shipped assets, their references
// resolved against them; a style sheet is parsed. Every input either loads or fails with an
// AssetException, and whatever it built is gone again afterwards (the leak checker sees the rest).
// Level graphs that load are walked as the level manager walks them.
#include "engine/assets/AssetReferences.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/DataAssetFile.h"
#include "engine/assets/ElementTemplateFile.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Exception.h"
#include "engine/loop/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/ui/StyleSheet.h"
#include "korvane/SceneManagement/LinearResolver.h"
#include "tests/fuzz/support/FuzzSupport.h"

#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using korvane::fuzz::ScratchFolder;

enum class Kind { Scene, DataAsset, Template, StyleSheet, Count };

// The run and the shipped assets, made once per process: loading them is the slow part.
struct Shipped {
    std::unique_ptr<engine::Runtime> runtime;
    engine::AssetStore store;
    fs::path assets = ScratchFolder() / "assets";

    Shipped() {
        korvane::fuzz::SilenceLog();
        engine::Application::SetPersistentDataPath(ScratchFolder() / "data");
        runtime = std::make_unique<engine::Runtime>();
        // A copy without the scenes: a scene input is written into it, and the shipped scenes
        // are seeds, not what the input is loaded beside.
        const fs::path source = fs::path(KORVANE_SOURCE_DIR) / "assets";
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            const fs::path relative = entry.path().lexically_relative(source);
            if (*relative.begin() == "scenes") continue;
            if (entry.is_directory())
                fs::create_directories(assets / relative);
            else
                fs::copy_file(entry.path(), assets / relative);
        }
        fs::create_directories(assets / "scenes");
        store.LoadAll(assets);
    }
    ~Shipped() {
        runtime->Shutdown();
        store.Clear();
    }
};

Shipped& TheShipped() {
    static Shipped shipped;
    return shipped;
}

void WalkGraph(const korvane::SceneManagement::WorldGraph& graph) {
    try {
        korvane::SceneManagement::LinearResolver resolver(graph);
        auto step = resolver.ResolveEntryPoint();
        for (std::size_t i = 0; step && i <= 2 * resolver.AllSceneHandles().size(); ++i)
            step = resolver.ResolveNext(step.connectedHandle);
        for (auto* handle : resolver.AllSceneHandles()) resolver.ResolvePrevious(handle);
    } catch (const engine::ArgumentException&) {
        // two handles with one GUID: the graph is refused with this error
    }
}

// One more asset file, loaded as the store loads its files, then unloaded again: the shipped
// store keeps exactly what it had, so every input sees the same assets.
void LoadBeside(engine::AssetFileKind& kind, const std::string& file, std::string_view text) {
    Shipped& shipped = TheShipped();
    const nlohmann::json content = engine::ParseJsonText(text, file);
    engine::AssetStore loaded;
    {
        engine::AssetReferences references(shipped.store, engine::AssetStore::ObjectAdapter());
        auto objects = kind.Load(file, content, references);
        references.ResolveAll();
        objects->Commit(loaded);
    }
    for (auto* asset : loaded.FindAll<engine::DataAsset>()) {
        asset->OnEnable();
        if (auto* graph = dynamic_cast<korvane::SceneManagement::WorldGraph*>(asset))
            WalkGraph(*graph);
    }
    loaded.Clear();
}

void CheckScene(std::string_view text) {
    Shipped& shipped = TheShipped();
    const std::string path = "scenes/Fuzz.scene.json";
    std::ofstream(shipped.assets / path, std::ios::binary | std::ios::trunc)
        .write(text.data(), std::streamsize(text.size()));
    engine::SceneFile::CheckScene(shipped.store, path);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TheShipped();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto kind = Kind(data[0] % std::uint8_t(Kind::Count));
    const std::string_view text = korvane::fuzz::AsText(data + 1, size - 1);
    try {
        switch (kind) {
        case Kind::Scene:
            CheckScene(text);
            break;
        case Kind::DataAsset: {
            engine::DataAssetFile file;
            LoadBeside(file, "fuzz/Input.asset.json", text);
            break;
        }
        case Kind::Template: {
            engine::ElementTemplateFile file;
            LoadBeside(file, "fuzz/Input.template.json", text);
            break;
        }
        case Kind::StyleSheet:
            engine::StyleSheet::Parse(text, "fuzz/Input.uss");
            break;
        case Kind::Count:
            break;
        }
    } catch (const engine::AssetException&) {
    }
    return 0;
}
