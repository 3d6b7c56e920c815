/*
 * Wraps a scene edit in engine setup, saving, error reporting and teardown. The edit runs before
 * Save, so an exception from it leaves the file untouched, and its report is printed after Save,
 * so no change is announced that failed to be written. The scene lives inside the try block and is
 * gone before the runtime and store are cleared.
 */
#include "SceneEdit.h"

#include "engine/app/ExitCode.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/editing/SceneFileEditor.h"
#include "engine/loop/Runtime.h"

#include <iostream>

namespace tool {

int RunSceneEdit(const std::string& assetsDir, const std::string& scenePath,
                 const SceneEdit& edit) {
    engine::Log::SetConsoleEnabled(false);
    engine::Runtime runtime;
    engine::AssetStore store;
    int code = engine::kExitBadInput;
    try {
        store.LoadAll(assetsDir);
        engine::SceneFileEditor scene(store, scenePath);
        const std::vector<std::string> report = edit(scene);
        const bool written = scene.Save() > 0;
        for (const std::string& line : report) std::cout << line << "\n";
        if (!written)
            std::cout << scene.ShownName() << ": nothing changed, the file is as it was\n";
        code = engine::kExitOk;
    } catch (const engine::IOException& error) {
        // Needs to precede the general handler, or file failures would end with kExitBadInput
        // instead of kExitFailed.
        std::cerr << error.what() << "\n";
        code = engine::kExitFailed;
    } catch (const engine::Exception& error) {
        std::cerr << error.what() << "\n";
    }
    runtime.Shutdown();
    store.Clear();
    return code;
}

} // namespace tool
