// Draws the look demo (scenes/LookDemo.scene.json: ground with the hole, batteries, a gate, a
// station and the boss) through the OpenGL renderer at 540x960 and writes one PNG per camera
// under its "Views" object into the folder given (docs/look by default), so anyone can see the
// look and regenerate the pictures after changing it: scripts/look-gallery.sh.
//   look-gallery [OUT_DIR] [ASSETS_DIR]
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/loop/Runtime.h"
#include "engine/loop/Time.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scenes.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr const char* kScene = "scenes/LookDemo.scene.json";
constexpr int kSettleFrames = 30; // batteries land, tweens and the hole's globals settle

engine::GameObject* FindRoot(const engine::Scene& scene, const std::string& name) {
    for (engine::GameObject* object : scene.GetRootGameObjects())
        if (object->name() == name) return object;
    return nullptr;
}

int Run(const std::filesystem::path& out, const std::filesystem::path& assets) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::RuntimeOptions options;
    options.fixedFrameTime = 1.0 / 60.0;
    engine::Runtime runtime(options);
    engine::AssetStore& store = engine::AssetStore::Main();
    try {
        // The demo is no level: it is loaded by its path, beside the game's build list.
        std::vector<std::string> scenes = engine::Content::Load(store, assets);
        scenes.push_back(kScene);
        engine::BuildSettings::SetScenes(std::move(scenes));
    } catch (const engine::AssetException& error) {
        std::cerr << "look-gallery: broken content: " << error.what() << "\n";
        return 2;
    }
    std::string why;
    engine::DisplayOptions display;
    display.vsync = false;
    auto window = engine::Display::Open(display, why);
    if (!window) {
        std::cerr << "look-gallery: no window: " << why << "\n";
        return 1;
    }
    const engine::Scene scene = engine::Scenes::LoadSceneImmediate(kScene);
    engine::GameObject* views = FindRoot(scene, "Views");
    if (!views || views->transform().childCount() == 0) {
        std::cerr << "look-gallery: " << kScene << " has no \"Views\" object with cameras\n";
        return 2;
    }
    std::filesystem::create_directories(out);
    engine::RenderSystem& render = engine::RenderSystem::Current();
    runtime.loop().RunFrames(kSettleFrames);
    int result = 0;
    const int count = views->transform().childCount();
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j)
            views->transform().GetChild(j).gameObject().SetActive(i == j);
        engine::GameObject& view = views->transform().GetChild(i).gameObject();
        std::string name = view.name();
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        const std::filesystem::path file = out / (name + ".png");
        render.CaptureFrame(int(engine::Time::frameCount()) + 1, file);
        runtime.loop().RunFrames(1);
        const std::optional<std::string>& capture = render.captureResult();
        if (capture && capture->empty()) {
            std::cout << "look-gallery: wrote " << file.string() << " ("
                      << render.backend().drawCallCount() << " draw calls)\n";
        } else {
            std::cerr << "look-gallery: no picture of " << view.name() << ": "
                      << capture.value_or("not drawn") << "\n";
            result = 1;
        }
    }
    window.reset();
    runtime.Shutdown();
    store.Clear();
    return result;
}

} // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "docs/look";
    const std::filesystem::path assets = argc > 2 ? argv[2] : BATTERY_HOLE_ASSETS_DIR;
    return Run(out, assets);
}
