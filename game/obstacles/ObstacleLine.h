#pragma once
// Lays obstacles of one kind out along a path, evenly spaced: an editor operation
// (UpdateObstacle, run by `korvane-tool update-obstacles`); nothing calls it while the game runs.
// The obstacles are the line's children that carry a T; new ones are copies of _reference.
#include "engine/assets/Instantiate.h"
#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"
#include "game/obstacles/ObstacleLineBase.h"

#include <vector>

namespace game {

template <class T> class ObstacleLine : public ObstacleLineBase {
public:
    // The template: its object is copied for each new obstacle.
    engine::Ref<T> _reference;

    // Makes the line hold floor(path length / _distance) obstacles, obstacle i at distance
    // _distance × i along the path (world space) with local rotation _rotation. Extra obstacles
    // are destroyed from the end; obstacles already in place are left untouched.
    void UpdateObstacle() {
        UpdateObstacle([](const engine::GameObject& original,
                          engine::Transform& parent) -> engine::GameObject& {
            return engine::Instantiate(original, &parent);
        });
    }
    void UpdateObstacle(const CopyMaker& makeCopy) override {
        // Inactive obstacles count: a tool must not add a second one where one is switched off.
        std::vector<engine::Component*> obstacles;
        for (T* obstacle : GetComponentsInChildren<T>(true))
            if (obstacle) obstacles.push_back(obstacle);
        Layout(
            obstacles, _reference ? _reference.Get() : nullptr, makeCopy,
            [](engine::GameObject& copy) -> engine::Component* { return copy.GetComponent<T>(); });
    }

    std::vector<engine::Component*> FindObstacles() const final {
        // Inactive obstacles count: a tool must not add a second one where one is switched off.
        std::vector<engine::Component*> obstacles;
        for (T* obstacle : GetComponentsInChildren<T>(true))
            if (obstacle) obstacles.push_back(obstacle);
        return obstacles;
    }

    void Reflect(engine::Reflector& r) override {
        r.Field("_path", _path);
        r.Field("_reference", _reference);
        r.Field("_distance", _distance);
        r.Field("_rotation", _rotation);
    }

protected:
    ObstacleLine() = default;
};

} // namespace game
