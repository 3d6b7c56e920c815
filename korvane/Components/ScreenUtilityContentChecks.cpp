// Load-time checks of the screen and scene utilities in scene files: an enumeration number the
// component does not know (it would silently do nothing) or a particle count or lifetime part
// out of its range stops the game naming the object, the component and the field.
#include "engine/assets/ComponentChecks.h"
#include "engine/core/Exception.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "korvane/Components/ColliderFiller.h"
#include "korvane/Components/ParticlesTargetFollow.h"
#include "korvane/Components/WorldUI.h"

namespace korvane::Components {

namespace {

[[maybe_unused]] const bool worldUIChecked = engine::AddComponentCheck<WorldUI>(
    [](const WorldUI& checked) { return checked.FindProblem(); });
[[maybe_unused]] const bool particlesTargetFollowChecked =
    engine::AddComponentCheck<ParticlesTargetFollow>(
        [](const ParticlesTargetFollow& checked) { return checked.FindProblem(); });
[[maybe_unused]] const bool colliderFillerChecked = engine::AddComponentCheck<ColliderFiller>(
    [](const ColliderFiller& checked) { return checked.FindProblem(); });

} // namespace

} // namespace korvane::Components
