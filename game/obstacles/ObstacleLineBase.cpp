/*
 * Checks an obstacle line's settings, then adds or removes obstacles until the path holds the
 * right number, and moves each one to its spot. Layout calls FindProblem before it touches
 * anything; that proves there is a path and a spacing above zero, so the later steps can use the
 * path and divide by the spacing without checks of their own. The caller's list is edited in
 * place, and an obstacle's index in it alone decides its distance along the path.
 */
#include "game/obstacles/ObstacleLineBase.h"

#include "engine/core/Exception.h"
#include "engine/core/NumberFormat.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cmath>
#include <cstddef>

namespace game {

namespace {

// The tolerance the path uses for "the same position", so that an obstacle the float rounding of
// a sample moved by a hair is not rewritten.
constexpr float kSamePositionSqr = 9.9999994e-11f;

std::string Describe(const engine::Component& line) {
    return "\"" + engine::HierarchyPath(line.gameObject()) + "\" (" +
           engine::TypeRegistry::NameFor(line) + ")";
}

} // namespace

korvane::Core::Path* ObstacleLineBase::TargetPath() const {
    if (_path) return _path.Get();
    return GetComponent<korvane::Core::Path>();
}

std::optional<engine::FieldProblem> ObstacleLineBase::FindProblem() const {
    if (!TargetPath())
        return engine::FieldProblem{"_path",
                                    "an obstacle line needs the path it lays its obstacles along "
                                    "(none is set and its object has no Path)"};
    // Written as a negated >= so that a NaN spacing, which fails every comparison, is reported
    // too.
    if (!(_distance >= MIN_DISTANCE))
        return engine::FieldProblem{"_distance",
                                    "the spacing of an obstacle line must be at least " +
                                        engine::FormatGeneral(MIN_DISTANCE, 7) + " (it is " +
                                        engine::FormatGeneral(_distance, 7) + ")"};
    return std::nullopt;
}

void ObstacleLineBase::Layout(
    std::vector<engine::Component*>& obstacles, const engine::Component* original,
    const CopyMaker& makeCopy,
    const std::function<engine::Component*(engine::GameObject& copy)>& added) {
    if (auto problem = FindProblem())
        throw engine::InvalidOperationException(Describe(*this) + "." + problem->field + ": " +
                                                problem->message + ".");
    const korvane::Core::Path& path = *TargetPath();
    // Rounds down, so a path of length 10 with a spacing of 3 holds three obstacles, at 0, 3 and
    // 6. A path of exactly 9 also holds three: the far end gets none. A path shorter than the
    // spacing gives 0, and the loop below then removes every obstacle.
    const std::size_t wanted = std::size_t(std::floor(path.Length() / _distance));

    // Taking from the back keeps the index, and so the place, of each obstacle that stays.
    while (obstacles.size() > wanted) {
        engine::DestroyImmediate(obstacles.back()->gameObject());
        obstacles.pop_back();
    }
    while (obstacles.size() < wanted) {
        // Checked inside the loop, so a line that already holds enough obstacles needs no
        // template.
        if (!original)
            throw engine::InvalidOperationException(
                Describe(*this) + "._reference: the line needs " + std::to_string(wanted) +
                " obstacles and holds " + std::to_string(obstacles.size()) +
                ", but it has no template to copy.");
        engine::GameObject& copy = makeCopy(original->gameObject(), transform());
        engine::Component* obstacle = added(copy);
        if (!obstacle)
            throw engine::InvalidOperationException(Describe(*this) + "._reference: a copy of \"" +
                                                    original->gameObject().name() +
                                                    "\" holds no obstacle of the line's kind.");
        obstacles.push_back(obstacle);
    }

    const engine::Quaternion rotation = engine::Euler(_rotation);
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
        engine::Transform& placed = obstacles[i]->transform();
        // Obstacle 0 stands at the start of the path; with a spacing of 2, obstacle 3 stands at
        // distance 6.
        const engine::Vector3 target =
            path.GetPointAtDistance(_distance * float(i), false, true).Position();
        // Both sides are squared distances: the limit of about 1e-10 means a shift of about
        // 0.00001 units.
        const bool moved = engine::SqrMagnitude(placed.position() - target) >= kSamePositionSqr;
        const bool turned = engine::Angle(placed.localRotation(), rotation) != 0.0f;
        if (!moved && !turned) continue;
        // Position is set in world space but rotation relative to the parent, so turning the
        // line's object turns its obstacles with it.
        placed.SetPosition(target);
        placed.SetLocalRotation(rotation);
    }
}

} // namespace game
