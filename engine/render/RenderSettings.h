#pragma once
// The scene's environment: the hemisphere ambient, the sky that cameras clearing to the sky
// (clear flags 1, Skybox) show, distance fog and how far from the camera shadows reach. The
// first enabled one (in hierarchy order) holds for the whole frame; without one the defaults
// below hold, and there is no fog. Colours are sRGB, distances world units from the camera.
//   { "type": "RenderSettings", "ambientSkyColor": "#B4C4DC", "fog": true,
//     "fogStartDistance": 60, "fogEndDistance": 250 }
#include "engine/assets/FieldProblem.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Component.h"

#include <optional>

namespace engine {

class RenderSettings final : public Component {
public:
    // The enabled settings that hold; nullptr for none (the defaults).
    static RenderSettings* Active();
    // Fills the environment part of lighting (ambient, sky, fog, shadow distance) from the
    // active settings, or the defaults.
    static void Apply(Lighting& lighting);

    Color ambientSkyColor = Lighting{}.ambientSky;
    Color ambientGroundColor = Lighting{}.ambientGround;
    Color skyTopColor = Lighting{}.skyTop;
    Color skyHorizonColor = Lighting{}.skyHorizon;
    Color skyGroundColor = Lighting{}.skyGround;
    bool fog = false;
    Color fogColor = Lighting{}.fogColor;
    float fogStartDistance = Lighting{}.fogStart;
    float fogEndDistance = Lighting{}.fogEnd;
    float shadowDistance = Lighting{}.shadowDistance;

    // The first field that cannot work: a fog that ends before it starts, a distance below 0.
    std::optional<FieldProblem> FindProblem() const;

    void Reflect(Reflector& r) override;
    // Join and leave the render system's list of settings.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
