#pragma once
// A linked GLSL program and the uniform locations the back end sets (-1 for the ones a program
// does not use, which GL ignores). Construct and destroy it with the context current.
#include <string>
#include <string_view>

namespace engine::gl {

class GlProgram {
public:
    GlProgram() = default;
    // Throws InvalidOperationException naming the shader when a stage does not compile (with the
    // driver's log) or the program does not link.
    GlProgram(std::string_view name, const std::string& vertex, const std::string& fragment);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept { *this = std::move(other); }
    GlProgram& operator=(GlProgram&& other) noexcept;

    unsigned id() const { return _id; }
    void Use() const;

    struct Uniforms {
        int viewProjection = -1, cameraPosition = -1, lightDirection = -1, lightColour = -1,
            ambientSky = -1, ambientGround = -1, shadowMap = -1, shadowMatrix = -1,
            shadowStrength = -1, shadowSoftness = -1, shadowNormalOffset = -1, shadowDistance = -1,
            shadowTexel = -1, fogColour = -1, fogRange = -1, holePosition = -1, holeRadius = -1,
            emission = -1, intensity = -1, mainTexture = -1, mainTextureTiling = -1,
            specColour = -1, glossiness = -1, outlineWidth = -1, outlineColour = -1,
            inverseViewProjection = -1, skyTop = -1, skyHorizon = -1, skyGround = -1;
    };
    const Uniforms& uniforms() const { return _uniforms; }

private:
    unsigned _id = 0;
    Uniforms _uniforms;
};

} // namespace engine::gl
