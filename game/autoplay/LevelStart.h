#pragma once
// Starting the game at a chosen level (--level N, for designers and tests): the N-th level is
// found by walking the level manager's graph from its entry, N - 1 steps along its connections
// (a graph that loops back goes round again), and the progress is set as if the N - 1 levels
// before it were completed, so the level number and everything counted from it read as they
// would on the way there. The saved progress is replaced at the next save.
#include <string>

namespace korvane::SceneManagement {
class SceneHandle;
class WorldGraphManager;
} // namespace korvane::SceneManagement

namespace game::autoplay {

class LevelStart {
public:
    // The loaded content's level manager (the one WorldGraphManager asset with a graph) and the
    // handle of its `level`-th level. ArgumentException naming the flag, the graph and how far it
    // goes when there is no such level or no manager.
    static LevelStart Find(int level);

    // Points the manager's progress at the level; call after the save has loaded and before the
    // manager loads the saved level (after the start-up hooks, before the first frame).
    void Apply() const;

    int Level() const { return _level; }
    const korvane::SceneManagement::SceneHandle& Handle() const { return *_handle; }

private:
    LevelStart(korvane::SceneManagement::WorldGraphManager& manager,
               korvane::SceneManagement::SceneHandle& handle, int level)
        : _manager(&manager), _handle(&handle), _level(level) {}

    korvane::SceneManagement::WorldGraphManager* _manager;
    korvane::SceneManagement::SceneHandle* _handle;
    int _level;
};

} // namespace game::autoplay
