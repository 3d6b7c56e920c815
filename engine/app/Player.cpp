#include "engine/app/Player.h"

#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Runtime.h"
#include "engine/loop/StartupHooks.h"
#include "engine/platform/Application.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/Scenes.h"

namespace engine {

Player::Player(PlayerOptions options, std::ostream& out, std::ostream& errors)
    : _options(std::move(options)), _out(out), _errors(errors) {}

int Player::Run() {
    if (_options.dataDir) Application::SetPersistentDataPath(*_options.dataDir);
    RuntimeOptions runtimeOptions;
    runtimeOptions.fixedFrameTime = _options.fixedFrameTime;
    Runtime runtime(runtimeOptions);
    AssetStore& store = AssetStore::Main();

    try {
        Content::Load(store, _options.assetsDir);
    } catch (const AssetException& error) {
        _errors << "battery-hole: broken content: " << error.what() << "\n";
        return kBrokenContent;
    }

    StartupHooks::Run(StartupPhase::AfterAssembliesLoaded);
    StartupHooks::Run(StartupPhase::BeforeSceneLoad);
    const std::string firstScene = BuildSettings::scenes().front();
    Scenes::LoadSceneImmediate(firstScene);
    StartupHooks::Run(StartupPhase::AfterSceneLoad);

    _out << "battery-hole: started " << firstScene << " with " << store.FindAll<Object>().size()
         << " assets from " << _options.assetsDir.string() << (_options.headless ? " (headless)" : "")
         << "\n";
    if (!_options.headless)
        _out << "battery-hole: this build has no window yet; running without one\n";

    if (_options.frames)
        runtime.loop().RunFrames(*_options.frames);
    else
        runtime.loop().Run();
    _out << "battery-hole: ran " << runtime.clock().FrameCount() << " frames, " << runtime.clock().FrameTime()
         << " s of game time\n";

    Application::NotifyQuit();
    runtime.Shutdown();
    store.Clear();
    return kOk;
}

} // namespace engine
