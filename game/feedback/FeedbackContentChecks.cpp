// Load-time checks of the feedback components in scene files: a rim slot without its renderer or
// beyond its slots, a rotator or follower without the object it moves by, an empty entry in an
// event list, an interface particle component on an object without a particle image, and an
// interface camera without the canvas that sets its depth would fail (or do nothing) in play;
// found while the boot checks the scene, they stop the game naming the object, the component and
// the field.
#include "engine/assets/ComponentChecks.h"
#include "engine/core/Exception.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/feedback/EventsContainer.h"
#include "game/feedback/FollowPosition.h"
#include "game/feedback/HoleFeedback.h"
#include "game/feedback/ModelRotate.h"
#include "game/feedback/ParticleImageAttractorLinker.h"
#include "game/feedback/PoolableParticleImage.h"
#include "game/feedback/UiWorldLinkerHelper.h"

#include <optional>
#include <string>

namespace game {

namespace {

using Problem = engine::FieldProblem;

bool HasParticleImage(const engine::Component& component) {
    return component.GetComponent<engine::ui::UIParticleImage>() != nullptr;
}

std::optional<Problem> ProblemOf(const HoleFeedback& feedback) {
    const auto& slot = feedback._holeMaterial;
    if (!slot.Renderer)
        return Problem{"_holeMaterial.Renderer", "the hole's rim flash needs the rim's renderer"};
    if (slot.SlotIndex < 0 || slot.SlotIndex >= slot.Renderer->materialCount())
        return Problem{"_holeMaterial.SlotIndex",
                       "slot " + std::to_string(slot.SlotIndex) + " is not one of the " +
                           std::to_string(slot.Renderer->materialCount()) + " material slots of '" +
                           slot.Renderer->name() + "'"};
    return std::nullopt;
}

std::optional<Problem> ProblemOf(const ModelRotate& rotate) {
    if (!rotate._model) return Problem{"_model", "a model rotator needs the model it turns"};
    return std::nullopt;
}

std::optional<Problem> ProblemOf(const FollowPosition& follow) {
    if (!follow._followPosition)
        return Problem{"_followPosition", "a follower needs the object whose position it takes"};
    return std::nullopt;
}

std::optional<Problem> ProblemOf(const EventsContainer& container) {
    for (std::size_t i = 0; i < container._events.size(); ++i)
        if (!container._events[i].Asset())
            return Problem{"_events[" + std::to_string(i) + "]",
                           "an events container entry names no event"};
    return std::nullopt;
}

std::optional<Problem> ProblemOf(const ParticleImageAttractorLinker& linker) {
    if (!linker._particle && !HasParticleImage(linker))
        return Problem{"_particle", "an attractor linker needs a UIParticleImage on its object"};
    return std::nullopt;
}

std::optional<Problem> ProblemOf(const PoolableParticleImage& image) {
    if (!HasParticleImage(image))
        return Problem{"_particle",
                       "a pooled particle image needs a UIParticleImage on its object"};
    return std::nullopt;
}

std::optional<Problem> ProblemOf(const UiWorldLinkerHelper& linker) {
    if (linker._uiCamera && !linker._canvas)
        return Problem{"_canvas",
                       "with an interface camera the linker needs the canvas whose plane "
                       "distance it converts at"};
    return std::nullopt;
}

[[maybe_unused]] const bool holeFeedbackChecked = engine::AddComponentCheck<HoleFeedback>(
    [](const HoleFeedback& checked) { return ProblemOf(checked); });
[[maybe_unused]] const bool modelRotateChecked = engine::AddComponentCheck<ModelRotate>(
    [](const ModelRotate& checked) { return ProblemOf(checked); });
[[maybe_unused]] const bool followPositionChecked = engine::AddComponentCheck<FollowPosition>(
    [](const FollowPosition& checked) { return ProblemOf(checked); });
[[maybe_unused]] const bool eventsContainerChecked = engine::AddComponentCheck<EventsContainer>(
    [](const EventsContainer& checked) { return ProblemOf(checked); });
[[maybe_unused]] const bool particleImageAttractorLinkerChecked =
    engine::AddComponentCheck<ParticleImageAttractorLinker>(
        [](const ParticleImageAttractorLinker& checked) { return ProblemOf(checked); });
[[maybe_unused]] const bool poolableParticleImageChecked =
    engine::AddComponentCheck<PoolableParticleImage>(
        [](const PoolableParticleImage& checked) { return ProblemOf(checked); });
[[maybe_unused]] const bool uiWorldLinkerHelperChecked =
    engine::AddComponentCheck<UiWorldLinkerHelper>(
        [](const UiWorldLinkerHelper& checked) { return ProblemOf(checked); });

} // namespace

} // namespace game
