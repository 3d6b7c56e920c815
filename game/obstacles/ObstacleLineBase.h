#pragma once
// What every obstacle line shares, whatever kind of obstacle it lays out: the path, the spacing,
// the rotation given to each obstacle, the check of those fields, and the steps of
// UpdateObstacle that work on transforms. ObstacleLine<T> adds the template of its kind.
#include "engine/assets/FieldProblem.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "korvane/Core/Path.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class ObstacleLineBase : public engine::Component {
public:
    // The smallest spacing the editor allows; less would pile thousands of obstacles on a path.
    static constexpr float MIN_DISTANCE = 0.1f;

    // Empty: the Path on this object.
    engine::Ref<korvane::Core::Path> _path;
    // Spacing along the path, in world units; at least MIN_DISTANCE.
    float _distance = 1;
    // Local Euler angles, in degrees, of every obstacle.
    engine::Vector3 _rotation{0, 0, 0};

    // What makes the line unusable (no path, a spacing below MIN_DISTANCE), for the load check
    // and the update tool alike; nothing when it is fine.
    std::optional<engine::FieldProblem> FindProblem() const;

    // The path the line follows: _path, else the Path on this object; nullptr when neither.
    korvane::Core::Path* TargetPath() const;

    // How UpdateObstacle makes a new obstacle: a copy of the template's object under the line.
    // The default is engine::Instantiate; an editor passes its own to record where copies come
    // from.
    using CopyMaker = std::function<engine::GameObject&(const engine::GameObject& original,
                                                        engine::Transform& parent)>;

    // The line's obstacles: the components of its kind in its children (inactive ones
    // included), in hierarchy order.
    virtual std::vector<engine::Component*> FindObstacles() const = 0;
    // The editor operation: see ObstacleLine<T>::UpdateObstacle.
    virtual void UpdateObstacle(const CopyMaker& makeCopy) = 0;

protected:
    ObstacleLineBase() = default;

    // Steps 2 to 4 of UpdateObstacle over the obstacles found (step 1): removes from the end or
    // adds copies of `original` until floor(path length / spacing) remain, then places obstacle
    // i at distance spacing × i along the path. `added` turns a new copy into the obstacle the
    // list holds. Obstacles already in place are not touched. Throws InvalidOperationException
    // naming the line and the field when FindProblem finds something, or when a copy is needed
    // and there is no template.
    void Layout(std::vector<engine::Component*>& obstacles, const engine::Component* original,
                const CopyMaker& makeCopy,
                const std::function<engine::Component*(engine::GameObject& copy)>& added);
};

} // namespace game
