#pragma once
// The GLSL 3.30 sources of the built-in shaders: one vertex stage and one fragment stage whose
// variants are chosen with defines, listed by name in ShaderVariants(). Vertex inputs: position
// 0, normal 1, texture coordinates 2, colour 3; per instance the model matrix 4-7, the normal
// matrix 8-10 (computed on the CPU) and the colour 11 (_Color of the instance). Colours are
// authored in sRGB: the shaders light in linear space and write sRGB. Every variant multiplies
// the instance colour by the vertex colour and by _MainTex, except "Text", which reads _MainTex's
// alpha as a distance to the glyph's edge.
#include <span>
#include <string>
#include <string_view>

namespace engine::gl {

struct ShaderVariant {
    std::string_view name;    // the material's shader name
    std::string_view defines; // "#define ...\n" lines put in front of both stages
    bool castsShadows = true; // drawn into the shadow map
    // Reads nothing of the object's pose but through its vertices, so several objects can be
    // drawn as one mesh made of theirs, moved into the world (the well reads its box's height).
    bool mergesMeshes = true;
};

// The built-in variants. A new one goes here (and its name into Shader.cpp's list of built-in
// names, which the back end checks against this table when it starts).
std::span<const ShaderVariant> ShaderVariants();
// nullptr for a name the table does not hold.
const ShaderVariant* FindShaderVariant(std::string_view name);

std::string VertexSource(const ShaderVariant& variant);
// The shadow caster writes depth only (the ground still opens where the hole is).
std::string FragmentSource(const ShaderVariant& variant, bool shadowCaster = false);

// A full-screen triangle with the sky's gradient, for cameras that clear to the sky.
extern const char* const kSkyVertexSource;
std::string SkyFragmentSource();

} // namespace engine::gl
