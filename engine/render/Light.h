#pragma once
// A light source. The renderers light with the first enabled directional light (shining along
// its object's forward), which casts shadows unless "shadows" is 0, plus the scene's hemisphere
// ambient (RenderSettings).
// The kind is "lightType", because "type" names the component in scene files:
//   { "type": "Light", "lightType": 1, "color": [1, 0.95, 0.85], "intensity": 1 }
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Content stores these numbers (enumerations are written as numbers): never renumber.
enum class LightType { Spot = 0, Directional = 1, Point = 2 };
// Soft shadows are filtered over a few shadow-map texels; hard ones only between neighbours.
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light final : public Component {
public:
    LightType type() const { return _type; }
    void SetType(LightType type) { _type = type; }
    Color color() const { return _color; }
    void SetColor(Color colour) { _color = colour; }
    float intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    // Point and spot lights only.
    float range() const { return _range; }
    void SetRange(float range) { _range = range; }

    LightShadows shadows() const { return _shadows; }
    void SetShadows(LightShadows shadows) { _shadows = shadows; }
    // 0 (shadows invisible) to 1 (a shadowed surface gets only the ambient light).
    float shadowStrength() const { return _shadowStrength; }
    void SetShadowStrength(float strength) { _shadowStrength = strength; }

    // The light that the lit shaders use: the first enabled directional one; nullptr for none.
    static Light* Sun();

    void Reflect(Reflector& r) override;
    // Join and leave the render system's list of lights.
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType _type = LightType::Directional;
    Color _color{1, 0.957f, 0.839f, 1};
    float _intensity = 1;
    float _range = 10;
    LightShadows _shadows = LightShadows::Soft;
    float _shadowStrength = 0.85f;
};

} // namespace engine
