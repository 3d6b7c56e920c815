#pragma once
// Shader names and the shader globals: values every material sees unless it or a property block
// sets its own (the hole's "_HolePosition" and "_HoleRadius"). Globals belong to the current run.
// Built-in shaders: "Lit" (_Color, directional light), "Unlit" (_Color), "Ground" (lit, with an
// opening of radius "_HoleRadius" around "_HolePosition" in the xz plane through which what lies
// below shows), "Rim" (lit _Color plus "_EmissionFeedbackColor" × "_FeedbackIntensity"),
// "Well" (the inside of an upright capped cylinder, open at the top, darkening with depth, the
// rim's feedback glowing near its top), "Text" (a distance-field glyph atlas in "_MainTex"'s
// alpha, smooth edges, an optional outline of "_OutlineWidth" in "_OutlineColor"). The lit
// ones add a highlight when the material sets "_SpecColor" (and "_Glossiness", 0 to 1). A new
// built-in name needs its variant in the GL back end's table (gl/GlShaderSources.cpp) too.
#include "engine/render/PropertySet.h"

#include <span>
#include <string_view>

namespace engine {

class Shader {
public:
    static int PropertyToID(std::string_view name) { return engine::PropertyToID(name); }
    static bool IsBuiltIn(std::string_view name);
    static std::span<const std::string_view> BuiltInNames();

    static void SetGlobalFloat(std::string_view name, float value) {
        SetGlobalFloat(PropertyToID(name), value);
    }
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalVector(std::string_view name, Vector4 value) {
        SetGlobalVector(PropertyToID(name), value);
    }
    static void SetGlobalVector(int id, Vector4 value);
    static void SetGlobalColor(std::string_view name, Color value) {
        SetGlobalVector(PropertyToID(name), {value.r, value.g, value.b, value.a});
    }
    // 0 or zero when unset.
    static float GetGlobalFloat(std::string_view name) {
        return GetGlobalFloat(PropertyToID(name));
    }
    static float GetGlobalFloat(int id);
    static Vector4 GetGlobalVector(std::string_view name) {
        return GetGlobalVector(PropertyToID(name));
    }
    static Vector4 GetGlobalVector(int id);
};

} // namespace engine
