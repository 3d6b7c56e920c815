/*
 * Runs one test on a Runtime with constant frame and fixed steps and a build list of its own,
 * filled by AddScene, whose scenes get their objects from a lambda looked up by path as they load.
 */
#include "tests/support/TestWorld.h"

#include "engine/scene/BuildSettings.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Scenes.h"

namespace engine::test {

World::World() : _previousBuildList(BuildSettings::scenes()) {
    RuntimeOptions options;
    options.fixedFrameTime = kFrameTime;
    options.fixedDeltaTime = kFixedStep;
    _runtime = std::make_unique<Runtime>(options);
    BuildSettings::SetScenes({});
    Scenes::SetContentLoader([this](Scene& scene) {
        auto found = _content.find(scene.path());
        if (found != _content.end() && found->second) found->second(scene);
    });
}

World::~World() {
    // The runtime goes first, while the _content map that the loader reaches through this still
    // exists.
    _runtime.reset();
    BuildSettings::SetScenes(_previousBuildList);
}

void World::Step(int frames) { _runtime->loop().RunFrames(frames); }

GameObject& World::Create(std::string name) { return GameObject::Create(std::move(name)); }

GameObject& World::Create(std::string name, Transform& parent) {
    return GameObject::Create(std::move(name), parent);
}

void World::AddScene(std::string path, std::function<void(Scene&)> content) {
    _buildList.push_back(path);
    BuildSettings::SetScenes(_buildList);
    // The build list copied path above, so moving it here is fine; adding a path again replaces
    // its content.
    _content[std::move(path)] = std::move(content);
}

} // namespace engine::test
