// Command-line tools for designers. `validate` loads a content folder the way the game does and
// reports the first broken file, object and field; `make-path` and `get-points` run the
// PathMaker's editor operations on a scene file; `refresh-items` lists the items of the menu and
// tab groups in a scene file; `update-obstacles` lays the obstacle lines of a scene file out
// again; `make-level` writes a level scene from a level design; `save dump` prints a save file as
// JSON and `save write` turns such JSON back into a save file; `generate-interface` writes the C++
// interface of a data model; `analytics report` counts the starts, fails and completions of each
// level in the game's analytics database; `debug-buttons` lists the static debug-panel buttons
// and writes them into the DebugPanel settings.
#include "AnalyticsReportCommand.h"
#include "DebugButtonsCommand.h"
#include "GenerateInterfaceCommand.h"
#include "MakeLevelCommand.h"
#include "PathMakerCommand.h"
#include "RefreshItemsCommand.h"
#include "UpdateObstaclesCommand.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Content.h"
#include "engine/app/ExitCode.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/loop/Runtime.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/ValueJson.h"
#include "engine/nrbf/Writer.h"
#include "engine/platform/ReplaceFile.h"
#include "korvane/Saving/AdaptableClassCatalog.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <iterator>

#ifndef KORVANE_TOOL_ASSETS_DIR
// Fallback when the build does not define the folder: a relative path, resolved against the
// directory the tool is started from.
#define KORVANE_TOOL_ASSETS_DIR "assets"
#endif

namespace {

// Loads everything into a store of its own and writes nothing. The first AssetException ends the
// load, so one fault is reported per run; success prints the number of assets and scenes.
int Validate(const std::string& assetsDir) {
    // Keeps the engine's log off the console, leaving the result line or the fault's message to
    // stand alone.
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    engine::AssetStore store;
    std::size_t scenes = 0;
    try {
        scenes = engine::Content::Load(store, assetsDir).size();
    } catch (const engine::AssetException& error) {
        std::cerr << error.what() << "\n";
        return engine::kExitBadInput;
    }
    std::cout << "ok: " << store.FindAll<engine::Object>().size() << " assets and " << scenes
              << " scenes in " << assetsDir << "\n";
    runtime.Shutdown();
    store.Clear();
    return engine::kExitOk;
}

// Serves both save commands, for the binary save and for the JSON text. Binary mode matters on
// Windows, where text mode would alter line-end bytes and corrupt a save. An empty file gives an
// empty vector, and what that means is left to the parser.
std::vector<char> ReadBytes(const std::string& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw engine::IOException("cannot open " + file);
    return std::vector<char>(std::istreambuf_iterator<char>(stream), {});
}

// Reads the save into a value tree and prints that as JSON with two spaces per level, the form
// that "save write" takes. Unlike the scene commands, a file that cannot be opened ends with
// kExitBadInput here.
int DumpSave(const std::string& file) {
    try {
        std::vector<char> bytes = ReadBytes(file);
        engine::nrbf::ReadOptions options;
        options.classes =
            &korvane::Saving::AdaptableClassCatalog::Instance(); // the game's own classes
        // The span only views the bytes, so the vector has to stay alive while Read runs.
        engine::nrbf::Value value =
            engine::nrbf::Read(std::as_bytes(std::span<const char>(bytes)), options);
        std::cout << engine::nrbf::ToJson(value).dump(2) << "\n";
        return engine::kExitOk;
    } catch (const engine::Exception& error) {
        std::cerr << file << ": " << error.what() << "\n";
        return engine::kExitBadInput;
    }
}

// Parses and encodes the whole save in memory before OUT is touched, so a fault in the JSON cannot
// damage an existing save. Failing to replace the file returns kExitFailed; both handlers fall
// through to kExitBadInput at the end.
int WriteSave(const std::string& jsonFile, const std::string& out) {
    try {
        std::vector<char> text = ReadBytes(jsonFile);
        // The file name is passed along so that a syntax error can name the JSON file; the handler
        // for AssetException therefore adds no prefix of its own.
        nlohmann::json json =
            engine::ParseJsonText(std::string_view(text.data(), text.size()), jsonFile);
        std::vector<std::byte> bytes = engine::nrbf::Write(engine::nrbf::FromJson(json));
        // OUT is often a player's save: a failed write must leave the file that was there whole.
        const engine::ReplaceFileResult replaced =
            engine::ReplaceFile(out, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        if (!replaced) {
            std::cerr << out << ": cannot be written: " << replaced.detail << "\n";
            return engine::kExitFailed;
        }
        return engine::kExitOk;
    } catch (const engine::AssetException& error) {
        std::cerr << error.what() << "\n"; // names the file itself
    } catch (const engine::Exception& error) {
        std::cerr << jsonFile << ": " << error.what() << "\n";
    }
    return engine::kExitBadInput;
}

} // namespace

// Registers all subcommands, parses once, then dispatches to the one that was given. CLI11 keeps
// references to the variables bound by add_option and fills them during parsing, so each command
// struct has to live in this function until the dispatch, and none may move into an inner scope.
int main(int argc, char** argv) {
    CLI::App app{"korvane-tool: checks and edits the game's content", "korvane-tool"};
    app.footer(
        "Exit codes: 0 success; 1 a file could not be written (the old one is kept whole); 2 bad "
        "usage or "
        "a broken or unreadable file (the message names the flag, or the file, object and field).");
    // Requires exactly one subcommand, which is what lets the dispatch at the end return at the
    // first match.
    app.require_subcommand(1);

    std::string assetsDir = KORVANE_TOOL_ASSETS_DIR;
    CLI::App* validate =
        app.add_subcommand("validate", "Load every asset and scene; report the first fault");
    // The directory check applies to a value given on the command line; the built-in default is
    // not checked here, so a missing default folder shows up only when loading.
    validate->add_option("--assets", assetsDir, "The content folder")
        ->check(CLI::ExistingDirectory);

    // A command that edits one scene file: SCENE, --object (what objectHelp says) and --assets.
    auto addSceneCommand = [&](const char* name, const char* description, std::string& scene,
                               std::string& object, std::string& commandAssets,
                               const char* objectHelp) {
        // Set before parsing, as the struct's own default is an empty string; --assets then
        // overwrites it. The three strings are reference parameters because the options outlive
        // this call: by-value parameters would leave CLI11 writing to dead variables.
        commandAssets = KORVANE_TOOL_ASSETS_DIR;
        CLI::App* command = app.add_subcommand(name, description);
        // No existence check here: a wrong path is reported when RunSceneEdit opens the scene.
        command->add_option("SCENE", scene, "The scene file; it is written back")->required();
        command->add_option("--object", object, objectHelp);
        command->add_option("--assets", commandAssets, "The content folder (templates, assets)")
            ->check(CLI::ExistingDirectory);
        return command;
    };

    // Shared by get-points and make-path, which take the same arguments. That works because only
    // one of them can be given; the operation is filled in after parsing.
    tool::PathMakerCommand pathMaker;
    const char* pathMakerObject =
        "Name or path (Root/Child) of the object with the PathMaker; needed when several have one";
    CLI::App* getPoints = addSceneCommand(
        "get-points",
        "PathMaker: append the white-listed markers of the track pieces to _trackPoints",
        pathMaker.scene, pathMaker.object, pathMaker.assetsDir, pathMakerObject);
    CLI::App* makePath = addSceneCommand(
        "make-path", "PathMaker: fill its Path with evenly spaced points through _trackPoints",
        pathMaker.scene, pathMaker.object, pathMaker.assetsDir, pathMakerObject);

    tool::RefreshItemsCommand refresh;
    CLI::App* refreshItems = addSceneCommand(
        "refresh-items",
        "MenuGroup, TabGroup: list the menus or tabs of the group's children in _items",
        refresh.scene, refresh.object, refresh.assetsDir,
        "Name or path (Root/Child) of the object with the group; default: every group of the "
        "scene");

    tool::UpdateObstaclesCommand obstacles;
    CLI::App* updateObstacles = addSceneCommand(
        "update-obstacles",
        "BatteryLine, NegativeObjectsLine: space the line's obstacles evenly along its path",
        obstacles.scene, obstacles.object, obstacles.assetsDir,
        "Name or path (Root/Child) of the object with the line; default: every line of the scene");

    tool::MakeLevelCommand level;
    level.assetsDir = KORVANE_TOOL_ASSETS_DIR;
    CLI::App* makeLevel = app.add_subcommand(
        "make-level", "Write the level scene a level design describes: track, placements, finish");
    // A missing design is refused by the parser as a usage error, before any content is loaded.
    makeLevel->add_option("DESIGN", level.design, "The level design (*.design.json)")
        ->required()
        ->check(CLI::ExistingFile);
    // Carries no existence check, since the scene to write may not exist yet. Left out, the string
    // stays empty and the command derives the path from the design's name.
    makeLevel->add_option("--out", level.out,
                          "The scene to write (default: scenes/levels/<design name>.scene.json "
                          "in the content folder)");
    makeLevel->add_option("--assets", level.assetsDir, "The content folder (templates, frame)")
        ->check(CLI::ExistingDirectory);

    tool::GenerateInterfaceCommand generate;
    generate.assetsDir = KORVANE_TOOL_ASSETS_DIR;
    // The help text of --namespace repeats this default, so the two must be changed together.
    generate.namespaceName = "korvane::MVVM";
    CLI::App* generateInterface = app.add_subcommand(
        "generate-interface",
        "Write the C++ interface of a data model (a DataModelInterface subclass)");
    generateInterface->add_option("MODEL", generate.model, "The data model's .asset.json file")
        ->required()
        ->check(CLI::ExistingFile);
    generateInterface->add_option(
        "--out", generate.out,
        "The header to write (the source goes beside it, .cpp); default: print both");
    generateInterface->add_option("--namespace", generate.namespaceName,
                                  "korvane::<Area> or game[::...] (default korvane::MVVM)");
    generateInterface
        ->add_option("--assets", generate.assetsDir, "The content folder holding MODEL")
        ->check(CLI::ExistingDirectory);

    CLI::App* save = app.add_subcommand("save", "Inspect and edit save files");
    // Without this, a bare "save" would be accepted by the parser and match no line of the
    // dispatch below, which tests only dump and write.
    save->require_subcommand(1);
    std::string saveFile, jsonFile, outFile;
    CLI::App* dump = save->add_subcommand("dump", "Print a save file's content as JSON");
    dump->add_option("FILE", saveFile, "The save file")->required();
    CLI::App* write =
        save->add_subcommand("write", "Write JSON (as dump prints it) as a save file");
    write->add_option("JSON", jsonFile, "The JSON file")->required();
    write->add_option("OUT", outFile, "The save file to write")->required();

    CLI::App* analytics = app.add_subcommand("analytics", "Read the game's analytics reports");
    analytics->require_subcommand(1);
    tool::AnalyticsReportCommand analyticsReport;
    CLI::App* report = analytics->add_subcommand(
        "report", "Per level: how often it was started, failed and completed, and the fail rate");
    report
        ->add_option("--data-dir", analyticsReport.dataDir,
                     "The game's data directory (default: the one the game uses)")
        ->check(CLI::ExistingDirectory);
    // Stays false unless given, so the table is the default output.
    report->add_flag("--json", analyticsReport.json, "Print one JSON object instead of a table");

    tool::DebugButtonsCommand debugButtons;
    debugButtons.assetsDir = KORVANE_TOOL_ASSETS_DIR;
    CLI::App* debugButtonsCommand = app.add_subcommand(
        "debug-buttons",
        "List the static debug-panel buttons and write them into settings/DebugPanel.asset.json");
    debugButtonsCommand
        ->add_option("--assets", debugButtons.assetsDir, "The content folder holding the settings")
        ->check(CLI::ExistingDirectory);

    // A value means the run is over, for instance after a usage error. The test is for presence,
    // so a code of 0 also returns here instead of going on to the dispatch.
    if (auto exitCode = engine::ParseCommandLine(app, argc, argv, std::cout, std::cerr))
        return *exitCode;
    // A CLI::App converts to true when its subcommand was parsed. For nested commands the inner
    // one is tested, as save and analytics do nothing themselves.
    if (*validate) return Validate(assetsDir);
    // The subcommand used decides the operation, so the struct's default of MakePath is always
    // replaced here.
    if (*getPoints || *makePath) {
        pathMaker.operation = *getPoints ? tool::PathMakerCommand::Operation::GetPoints
                                         : tool::PathMakerCommand::Operation::MakePath;
        return tool::Run(pathMaker);
    }
    // The Run overloads are told apart by the type of the command struct, so each line must pass
    // the struct its subcommand's options were bound to.
    if (*refreshItems) return tool::Run(refresh);
    if (*updateObstacles) return tool::Run(obstacles);
    if (*makeLevel) return tool::Run(level);
    if (*generateInterface) return tool::Run(generate);
    if (*report) return tool::Run(analyticsReport, std::cout, std::cerr);
    if (*debugButtonsCommand) return tool::Run(debugButtons, std::cout, std::cerr);
    if (*dump) return DumpSave(saveFile);
    if (*write) return WriteSave(jsonFile, outFile);
    // Reached only when a subcommand is registered above but has no line in this chain; it would
    // then end with exit code 2 and no message.
    return engine::kExitBadInput;
}
