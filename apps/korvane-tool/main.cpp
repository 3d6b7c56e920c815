// Command-line tools for designers. `validate` loads a content folder the way the game does and
// reports the first broken file, object and field.
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/loop/Runtime.h"

#include <CLI/CLI.hpp>

#include <iostream>

#ifndef KORVANE_TOOL_ASSETS_DIR
#define KORVANE_TOOL_ASSETS_DIR "assets"
#endif

namespace {

int Validate(const std::string& assetsDir) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    engine::AssetStore store;
    try {
        engine::Content::Load(store, assetsDir);
    } catch (const engine::AssetException& error) {
        std::cerr << error.what() << "\n";
        return 2;
    }
    std::size_t scenes = engine::Content::ReadBuildList(assetsDir).size();
    std::cout << "ok: " << store.FindAll<engine::Object>().size() << " assets and " << scenes
              << " scenes in " << assetsDir << "\n";
    runtime.Shutdown();
    store.Clear();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"korvane-tool: checks and edits the game's content"};
    app.require_subcommand(1);

    std::string assetsDir = KORVANE_TOOL_ASSETS_DIR;
    CLI::App* validate = app.add_subcommand("validate", "Load every asset and scene; report the first fault");
    validate->add_option("--assets", assetsDir, "The content folder")->check(CLI::ExistingDirectory);

    CLI11_PARSE(app, argc, argv);
    if (*validate) return Validate(assetsDir);
    return 1;
}
