/*
 * Puts a light on the render system's list while it is enabled and takes it off when disabled; Sun
 * searches that list for the light to shade with.
 */
#include "engine/render/Light.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderSystem.h"

ENGINE_REGISTER_TYPE(engine::Light, engine::Component, "Light", "engine.Light", "engine");

namespace engine {

Light* Light::Sun() {
    RenderSystem* system = RenderSystem::CurrentOrNull();
    if (!system) return nullptr; // no light was ever enabled
    // The first directional light in hierarchy order wins, whichever was enabled first. The type
    // is tested on each call, so SetType needs no new registration.
    for (Light* light : system->lights().InHierarchyOrder())
        if (light->type() == LightType::Directional) return light;
    return nullptr;
}

void Light::OnEnable() { RenderSystem::Current().lights().Add(*this); }

void Light::OnDisable() {
    // Without a render system there is no list to leave.
    if (RenderSystem* system = RenderSystem::CurrentOrNull()) system->lights().Remove(*this);
}

void Light::Reflect(Reflector& r) {
    r.Field("lightType", _type);
    r.Field("color", _color);
    r.Field("intensity", _intensity);
    r.Field("range", _range);
    r.Field("shadows", _shadows);
    r.Field("shadowStrength", _shadowStrength);
}

} // namespace engine
