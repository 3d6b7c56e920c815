#include "engine/render/Light.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/FindObjects.h"

ENGINE_REGISTER_TYPE(engine::Light, engine::Component, "Light", "engine.Light", "engine");

namespace engine {

Light* Light::Sun() {
    Light* sun = nullptr;
    SceneSystem::Current().VisitObjects(false, [&](GameObject& object) {
        if (sun) return;
        for (Light* light : object.GetComponents<Light>())
            if (light->enabled() && light->type() == LightType::Directional) {
                sun = light;
                return;
            }
    });
    return sun;
}

void Light::Reflect(Reflector& r) {
    r.Field("lightType", _type);
    r.Field("color", _color);
    r.Field("intensity", _intensity);
    r.Field("range", _range);
}

} // namespace engine
