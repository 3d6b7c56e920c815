#include "engine/app/Player.h"

#include "engine/app/Content.h"
#include "engine/app/ExitCode.h"
#include "engine/app/PlayerExtension.h"
#include "engine/app/QuitSignals.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Runtime.h"
#include "engine/loop/StartupHooks.h"
#include "engine/platform/Application.h"
#include "engine/render/Display.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/Scenes.h"

namespace engine {

Player::Player(PlayerOptions options, std::ostream& out, std::ostream& errors,
               PlayerExtension* extension)
    : _options(std::move(options)), _out(out), _errors(errors), _extension(extension) {}

bool Player::TakesScreenshots() const {
    return _options.screenshot || !_options.screenshotsAt.empty();
}

int Player::Run() {
    if (_options.dataDir) Application::SetPersistentDataPath(*_options.dataDir);
    RuntimeOptions runtimeOptions;
    runtimeOptions.fixedFrameTime = _options.fixedFrameTime;
    Runtime runtime(runtimeOptions);
    // From the start, so that a signal during start-up still ends the game after its first frame.
    QuitSignals quitSignals(runtime.loop());
    AssetStore& store = AssetStore::Main();

    try {
        Content::Load(store, _options.assetsDir);
    } catch (const AssetException& error) {
        _errors << "battery-hole: broken content: " << error.what() << "\n";
        return kExitBadInput;
    }
    if (_extension) {
        try {
            _extension->ContentLoaded();
        } catch (const ArgumentException& error) {
            _errors << "battery-hole: " << error.what() << "\n";
            store.Clear();
            return kExitBadInput;
        }
    }
    InputSystem& input = runtime.Extension<InputSystem>();
    RenderSystem& render = runtime.Extension<RenderSystem>();
    if (_options.inputScript) {
        try {
            input.AdoptSource(
                std::make_unique<ScriptedInput>(ScriptedInput::FromFile(*_options.inputScript)));
        } catch (const AssetException& error) {
            _errors << "battery-hole: broken input script: " << error.what() << "\n";
            store.Clear();
            return kExitBadInput;
        }
    }

    std::unique_ptr<Display> display;
    if (!_options.headless) {
        std::string why;
        DisplayOptions displayOptions;
        displayOptions.width = _options.windowWidth;
        displayOptions.height = _options.windowHeight;
        // A scripted or captured run must not wait for the screen's refresh.
        displayOptions.vsync = !_options.fixedFrameTime && !TakesScreenshots();
        display = Display::Open(displayOptions, why);
        if (display)
            _out << "battery-hole: window " << _options.windowWidth << "x" << _options.windowHeight
                 << " (" << display->driver() << ", OpenGL " << display->glDescription() << ")\n";
        else
            _out << "battery-hole: no window: " << why << "; running headless\n";
    } else {
        // Headless runs still have the portrait screen their layout expects.
        input.SetScreenSize(_options.windowWidth, _options.windowHeight);
    }
    // Without a window nothing is drawn, so nothing need be gathered to draw either, unless the
    // draw calls are to be reported: then they are gathered and batched as a window would.
    if (!display)
        render.SetBackend(std::make_unique<NullRenderBackend>(
            _options.reportDrawCalls ? NullRenderBackend::Items::Counted
                                     : NullRenderBackend::Items::NotTaken));
    if (TakesScreenshots()) {
        if (!display) {
            _errors << "battery-hole: "
                    << (_options.screenshot ? "--screenshot" : "--screenshot-at")
                    << " needs a window, and this run has none\n";
            store.Clear();
            return kExitFailed;
        }
        for (const auto& [frame, file] : _options.screenshotsAt) render.CaptureFrame(frame, file);
        if (_options.screenshot)
            render.CaptureFrame(_options.frames.value_or(1), *_options.screenshot);
    }
    // Only a window is held to the target frame rate: headless runs go as fast as they can, and a
    // scripted or captured run must not wait for the wall clock.
    runtime.loop().pacer().SetEnabled(display && !_options.fixedFrameTime && !TakesScreenshots());

    StartupHooks::Run(StartupPhase::AfterAssembliesLoaded);
    StartupHooks::Run(StartupPhase::BeforeSceneLoad);
    const std::string firstScene = BuildSettings::scenes().front();
    Scenes::LoadSceneImmediate(firstScene);
    StartupHooks::Run(StartupPhase::AfterSceneLoad);
    if (_extension) _extension->Started();

    _out << "battery-hole: started " << firstScene << " with " << store.FindAll<Object>().size()
         << " assets from " << _options.assetsDir.string() << (display ? "" : " (headless)") << "\n"
         << std::flush; // what a watching program waits for before it acts on the running game

    if (_options.frames)
        runtime.loop().RunFrames(*_options.frames);
    else
        runtime.loop().Run();
    _out << "battery-hole: ran " << runtime.clock().frameCount() << " frames, "
         << runtime.clock().frameTime() << " s of game time\n";
    if (_extension) _extension->Finished(_out);
    if (_options.reportDrawCalls)
        _out << "battery-hole: " << render.backend().drawCallCount()
             << " draw calls in the last frame (" << render.backend().name() << ")\n";

    int result = kExitOk;
    for (const RenderSystem::FrameCapture& capture : render.captures()) {
        if (capture.result && capture.result->empty()) {
            _out << "battery-hole: wrote " << capture.file.string() << "\n";
        } else {
            _errors << "battery-hole: no screenshot " << capture.file.string() << ": "
                    << capture.result.value_or("the run ended at frame " +
                                               std::to_string(runtime.clock().frameCount()) +
                                               ", before frame " + std::to_string(capture.frame))
                    << "\n";
            result = kExitFailed;
        }
    }

    Application::NotifyQuit();
    display.reset();
    runtime.Shutdown();
    store.Clear();
    return result;
}

} // namespace engine
