/*
 * Passes targetFramerate to the application once, on Awake; changing the field later has no effect
 * by itself, and nothing here restores the earlier rate.
 */
#include "korvane/Components/FramerateAdjuster.h"

#include "engine/platform/Application.h"
#include "engine/reflect/Reflector.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::Components {

void FramerateAdjuster::Awake() { engine::Application::SetTargetFrameRate(targetFramerate); }

void FramerateAdjuster::Reflect(engine::Reflector& r) {
    r.Field("targetFramerate", targetFramerate);
}

} // namespace korvane::Components

KORVANE_REGISTER_TYPE(korvane::Components::FramerateAdjuster, engine::Component, Components);
