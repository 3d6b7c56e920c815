/*
 * Supplies the environment part of a frame's lighting from a component in the scene. Enabled
 * settings sit in the render system's list; Active takes the first in hierarchy order and Apply
 * copies its fields into the Lighting that the render system builds at the start of each frame.
 * FindProblem is registered as a component check and changes nothing itself.
 */
#include "engine/render/RenderSettings.h"

#include "engine/assets/ComponentChecks.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderSystem.h"

#include <cmath>

ENGINE_REGISTER_TYPE(engine::RenderSettings, engine::Component, "RenderSettings",
                     "engine.RenderSettings", "engine");

namespace engine {

namespace {
// Initialising this constant is what registers the check; nothing reads the value afterwards.
[[maybe_unused]] const bool registered = AddComponentCheck<RenderSettings>(
    [](const RenderSettings& settings) { return settings.FindProblem(); });
} // namespace

RenderSettings* RenderSettings::Active() {
    RenderSystem* system = RenderSystem::CurrentOrNull();
    if (!system) return nullptr;
    const std::span<RenderSettings* const> all = system->renderSettings().InHierarchyOrder();
    return all.empty() ? nullptr : all.front();
}

void RenderSettings::Apply(Lighting& lighting) {
    const RenderSettings* settings = Active();
    // Leaves lighting untouched, so the defaults hold only if the caller passes a freshly made
    // Lighting.
    if (!settings) return;
    lighting.ambientSky = settings->ambientSkyColor;
    lighting.ambientGround = settings->ambientGroundColor;
    lighting.skyTop = settings->skyTopColor;
    lighting.skyHorizon = settings->skyHorizonColor;
    lighting.skyGround = settings->skyGroundColor;
    lighting.fog = settings->fog;
    lighting.fogColor = settings->fogColor;
    lighting.fogStart = settings->fogStartDistance;
    lighting.fogEnd = settings->fogEndDistance;
    lighting.shadowDistance = settings->shadowDistance;
}

std::optional<FieldProblem> RenderSettings::FindProblem() const {
    // NaN compares false with everything, so the sign test alone would let it through.
    const auto bad = [](float distance) { return !std::isfinite(distance) || distance < 0; };
    if (bad(fogStartDistance))
        return FieldProblem{"fogStartDistance", "the fog's start must be a distance of 0 or more"};
    // The order of the two distances matters only with fog on: start 60 and end 60 is refused
    // then, but accepted while fog is off.
    if (bad(fogEndDistance) || (fog && fogEndDistance <= fogStartDistance))
        return FieldProblem{"fogEndDistance",
                            "the fog must end further away than it starts (fogStartDistance)"};
    if (bad(shadowDistance) || shadowDistance == 0)
        return FieldProblem{"shadowDistance", "shadows need a distance above 0 to reach"};
    return std::nullopt;
}

void RenderSettings::Reflect(Reflector& r) {
    r.Field("ambientSkyColor", ambientSkyColor);
    r.Field("ambientGroundColor", ambientGroundColor);
    r.Field("skyTopColor", skyTopColor);
    r.Field("skyHorizonColor", skyHorizonColor);
    r.Field("skyGroundColor", skyGroundColor);
    r.Field("fog", fog);
    r.Field("fogColor", fogColor);
    r.Field("fogStartDistance", fogStartDistance);
    r.Field("fogEndDistance", fogEndDistance);
    r.Field("shadowDistance", shadowDistance);
}

void RenderSettings::OnEnable() { RenderSystem::Current().renderSettings().Add(*this); }

void RenderSettings::OnDisable() {
    // Unlike OnEnable this must not create the system or throw: a component may be disabled when
    // no run is current.
    if (RenderSystem* system = RenderSystem::CurrentOrNull())
        system->renderSettings().Remove(*this);
}

} // namespace engine
