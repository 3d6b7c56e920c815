#pragma once
// A part of the game that the scene manager's init sequence calls before and after the start
// scenes load (the level manager is one).
#include <string>
#include <vector>

namespace korvane::SceneManagement {

class ISceneManagerModule {
public:
    virtual ~ISceneManagerModule() = default;
    virtual void Init() = 0;
    virtual void
    BeforeStartScenesLoad(const std::vector<std::string>& initiallyLoadedScenesPaths) = 0;
    virtual void AfterAllStartScenesLoaded() = 0;
    virtual void Destruct() = 0;
};

} // namespace korvane::SceneManagement
