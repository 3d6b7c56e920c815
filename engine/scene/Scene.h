#pragma once
// A handle to a scene of the current run: cheap to copy, compared by handle. A default Scene is
// invalid. After its scene is unloaded the handle stays readable (name, path) but IsValid() and
// isLoaded() are false.
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : _handle(handle) {}

    // The file name without extensions ("Level1" for "scenes/Level1.scene.json").
    std::string name() const;
    // The scene's path in the build list.
    std::string path() const;
    // Its position in the build list, -1 for scenes outside it (the kept-across-loads scene).
    int buildIndex() const;
    bool isLoaded() const;
    // Loaded, or still loading.
    bool IsValid() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    int handle() const { return _handle; }
    friend bool operator==(const Scene&, const Scene&) = default;

private:
    int _handle = 0;
};

} // namespace engine
