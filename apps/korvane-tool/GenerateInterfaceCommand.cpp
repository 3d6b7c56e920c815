/*
 * Loads the content folder, finds one data model in it and generates the C++ interface for that
 * model, either into two files or to standard output. The model's path is first made relative to
 * the content folder, because that is how the asset store looks it up. Once loading has begun,
 * faults only set the exit code, so control still reaches the shutdown at the end of Run.
 */
#include "GenerateInterfaceCommand.h"

#include "engine/app/ExitCode.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/loop/Runtime.h"
#include "engine/platform/ReplaceFile.h"
#include "korvane/Editing/DataModelInterfaceGenerator.h"
#include "korvane/MVVM/DataModel.h"

#include <filesystem>
#include <iostream>

namespace tool {

namespace fs = std::filesystem;

namespace {

// The model's path below the content folder, as the store knows it; empty when it lies outside.
std::string PathInContent(const fs::path& model, const fs::path& assetsDir) {
    // Both paths are made canonical first, so links and ".." parts cannot hide where the model
    // lies. With content in /a/assets, /a/assets/models/M.asset.json gives "models/M.asset.json",
    // while /a/M.asset.json gives a path starting with ".." and is refused.
    const fs::path relative =
        fs::weakly_canonical(model).lexically_relative(fs::weakly_canonical(assetsDir));
    if (relative.empty() || *relative.begin() == "..") return {};
    return relative.generic_string();
}

// How code includes the header: its path from the layer folder (korvane/..., game/...), the way
// every include of the code base is written; the bare file name elsewhere.
std::string IncludeOf(const fs::path& header) {
    const fs::path absolute = fs::weakly_canonical(header);
    fs::path fromLayer;
    for (const fs::path& part : absolute) {
        // Starting over at each layer name makes the last one count:
        // /home/game/src/korvane/MVVM/X.h becomes korvane/MVVM/X.h, not game/src/korvane/MVVM/X.h.
        if (part == "korvane" || part == "game" || part == "engine") fromLayer.clear();
        fromLayer /= part;
    }
    // Without a layer folder this is still the whole absolute path, which fails the test below and
    // leaves the bare file name.
    const std::string path = fromLayer.generic_string();
    if (path.starts_with("korvane/") || path.starts_with("game/") || path.starts_with("engine/"))
        return path;
    return header.filename().string();
}

// Prints the reason itself, so the caller only has to turn false into an exit code.
bool Write(const fs::path& file, const std::string& text) {
    const engine::ReplaceFileResult replaced = engine::ReplaceFile(file, text);
    if (!replaced) std::cerr << file.string() << ": cannot be written: " << replaced.detail << "\n";
    return static_cast<bool>(replaced);
}

} // namespace

int Run(const GenerateInterfaceCommand& command) {
    engine::Log::SetConsoleEnabled(false);
    const std::string modelPath = PathInContent(command.model, command.assetsDir);
    if (modelPath.empty()) {
        std::cerr << command.model << ": not in the content folder " << command.assetsDir
                  << " (give it with --assets)\n";
        return engine::kExitBadInput;
    }
    engine::Runtime runtime;
    engine::AssetStore store;
    int exitCode = engine::kExitOk;
    try {
        store.LoadAll(command.assetsDir);
        auto* model = store.Find<korvane::MVVM::DataModel>(modelPath);
        // The second lookup, by path alone, tells an asset of another type from a path that the
        // store does not hold.
        if (!model)
            throw engine::ArgumentException(store.FindByPath(modelPath) ? "not a data model"
                                                                        : "no such asset file");
        korvane::Editing::InterfaceOptions options;
        options.namespaceName = command.namespaceName;
        options.modelPath = modelPath;
        const fs::path header = command.out;
        options.headerInclude =
            command.out.empty() ? model->name() + "Interface.h" : IncludeOf(header);
        const korvane::Editing::GeneratedInterface generated = GenerateInterface(*model, options);
        if (command.out.empty()) {
            std::cout << generated.header << "\n// " << generated.className << ".cpp\n\n"
                      << generated.source;
        } else {
            fs::path source = header;
            source.replace_extension(".cpp");
            // The header goes first and a failure skips the source. If only the source fails, the
            // new header is already in place beside the old source.
            if (!Write(header, generated.header) || !Write(source, generated.source))
                exitCode = engine::kExitFailed;
            else
                std::cout << "wrote " << header.string() << " and " << source.string() << "\n";
        }
    } catch (const engine::AssetException& error) {
        std::cerr << error.what() << "\n";
        exitCode = engine::kExitBadInput;
    } catch (const engine::Exception& error) {
        std::cerr << modelPath << ": " << error.what() << "\n";
        exitCode = engine::kExitBadInput;
    }
    // Also reached after a failed load, as the handlers above do not return.
    runtime.Shutdown();
    store.Clear();
    return exitCode;
}

} // namespace tool
