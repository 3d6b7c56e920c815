// Load-time checks of the hole's parts in scene files (and the templates they copy): a hole
// without its trigger or body never meets a wall, a ground cut without its outlines or collider
// fails in the first physics step, a layer changer or magnet without a trigger swallows or pulls
// nothing. Found while the boot checks the scene, each stops the game naming the object, the
// component and the field.
#include "engine/assets/ComponentChecks.h"
#include "engine/core/Exception.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/hole/Hole.h"
#include "game/hole/HoleLayerChanger.h"
#include "game/hole/HoleMaterialUpdater.h"
#include "game/hole/InputManager.h"
#include "game/hole/Magnet.h"
#include "game/hole/OnChangePosition.h"

#include <optional>
#include <string>

namespace game {

namespace {

using Problem = engine::FieldProblem;

// Goes through all colliders of the object, since a solid one may come before the trigger.
bool HasTrigger(const engine::GameObject& object) {
    for (engine::Collider* collider : object.GetComponents<engine::Collider>())
        if (collider->isTrigger()) return true;
    return false;
}

// Shared by the checks of the hole, the layer changer and the magnet. The purpose ends the
// message, so it has to read on from "on its own object". The problem names Collider as its type
// because isTrigger belongs to the collider, not to the component being checked.
std::optional<Problem> TriggerProblem(const engine::Component& component, const char* purpose) {
    if (HasTrigger(component.gameObject())) return std::nullopt;
    return Problem{"isTrigger",
                   engine::TypeRegistry::NameFor(component) +
                       " needs a trigger collider on its own object " + purpose,
                   "Collider"};
}

std::optional<Problem> OutlineProblem(const engine::Ref<engine::PolygonCollider2D>& outline,
                                      const std::string& field, const char* what) {
    if (!outline) return Problem{field, std::string("needs ") + what};
    // The path count is tested first, so GetPath(0) is asked for only when there is a path. Two
    // points enclose no area and are refused; three pass.
    if (outline->pathCount() == 0 || outline->GetPath(0).size() < 3)
        return Problem{field, "'" + outline->name() + "' has no path 0 of at least 3 points (" +
                                  what + ")"};
    return std::nullopt;
}

// There is one overload for each component type. Each returns the first problem it meets, so a
// second one shows only after the first is cured.
std::optional<Problem> ProblemOf(const Hole& hole) {
    if (auto problem = TriggerProblem(hole, "to meet walls and return triggers")) return problem;
    // The body is looked up rather than the rb field read, because Hole::Awake overwrites rb with
    // the result of this same lookup.
    if (!hole.GetComponent<engine::Rigidbody>())
        return Problem{"rb", "needs a Rigidbody on its own object: its trigger meets only "
                             "static walls and return triggers"};
    return std::nullopt;
}

std::optional<Problem> ProblemOf(const OnChangePosition& cut) {
    if (auto problem =
            OutlineProblem(cut.HoleCollider2D, "HoleCollider2D", "the opening's outline"))
        return problem;
    // Cut writes the hole's x and z into the outline's x and y. If the outline's transform were
    // the hole or a parent of it, that write would move the hole too. An outline below the hole is
    // allowed and takes on its scale. The reference can be followed here because the check above
    // has already returned for a missing one.
    if (cut.transform().IsChildOf(cut.HoleCollider2D->transform()))
        return Problem{"HoleCollider2D",
                       "'" + cut.HoleCollider2D->name() +
                           "' is moved under the hole every cut, so it cannot be on the hole "
                           "or one of its parents"};
    // Cut writes the opening as path 1 and leaves path 0 alone, so the ground's own outline must
    // already be there.
    if (auto problem =
            OutlineProblem(cut.Ground2DCollider, "Ground2DCollider", "the ground's outline"))
        return problem;
    // Cut uses this reference without testing it.
    if (!cut.GeneratedMeshCollider)
        return Problem{"GeneratedMeshCollider",
                       "needs the mesh collider the ground is generated for"};
    return std::nullopt;
}

std::optional<Problem> ProblemOf(const HoleLayerChanger& changer) {
    return TriggerProblem(changer, "to catch what falls through the opening");
}

std::optional<Problem> ProblemOf(const Magnet& magnet) {
    return TriggerProblem(magnet, "to pull obstacles in");
}

// InputManager::Update calls the touchpad without a null test, so the reference has to be settled
// at load.
std::optional<Problem> ProblemOf(const InputManager& input) {
    if (!input.touchpad) return Problem{"touchpad", "needs the touchpad it reads"};
    return std::nullopt;
}

std::optional<Problem> ProblemOf(const HoleMaterialUpdater& updater) {
    // LateUpdate returns before it reads _holeTransform when materials is empty, so only an
    // updater with materials needs the transform.
    if (!updater.materials.empty() && !updater._holeTransform)
        return Problem{"_holeTransform", "needs the transform whose scale is the hole's size"};
    return std::nullopt;
}

// Initialising these constants is what registers the checks; their values are not read, hence
// maybe_unused. The lambdas pick the right ProblemOf by their parameter type, as the bare name
// stands for several overloads.
[[maybe_unused]] const bool holeChecked =
    engine::AddComponentCheck<Hole>([](const Hole& checked) { return ProblemOf(checked); });
[[maybe_unused]] const bool onChangePositionChecked = engine::AddComponentCheck<OnChangePosition>(
    [](const OnChangePosition& checked) { return ProblemOf(checked); });
[[maybe_unused]] const bool holeLayerChangerChecked = engine::AddComponentCheck<HoleLayerChanger>(
    [](const HoleLayerChanger& checked) { return ProblemOf(checked); });
[[maybe_unused]] const bool magnetChecked =
    engine::AddComponentCheck<Magnet>([](const Magnet& checked) { return ProblemOf(checked); });
[[maybe_unused]] const bool inputManagerChecked = engine::AddComponentCheck<InputManager>(
    [](const InputManager& checked) { return ProblemOf(checked); });
[[maybe_unused]] const bool holeMaterialUpdaterChecked =
    engine::AddComponentCheck<HoleMaterialUpdater>(
        [](const HoleMaterialUpdater& checked) { return ProblemOf(checked); });

} // namespace

} // namespace game
