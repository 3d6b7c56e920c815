/*
 * Builds a GL program from vertex and fragment source and owns its id. Construction compiles both
 * stages, links them and looks up each uniform once, so drawing code uses stored locations instead
 * of names. Ownership moves by handing over the id and leaving 0 behind, which the destructor and
 * the move assignment take as nothing to delete.
 */
#include "engine/render/gl/GlProgram.h"

#define GL_GLEXT_PROTOTYPES 1
#include "engine/core/Exception.h"

#include <GL/glcorearb.h>

#include <utility>

namespace engine::gl {

namespace {

// Returns a shader object that the caller has to delete. On failure the log is read before the
// object goes, cut to fit 2048 characters with the terminator.
unsigned Compile(GLenum stage, const std::string& source, std::string_view shader) {
    const unsigned id = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(id, 1, &text, nullptr);
    glCompileShader(id);
    GLint ok = 0;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(id, sizeof log, nullptr, log);
        glDeleteShader(id);
        throw InvalidOperationException("The shader \"" + std::string(shader) +
                                        "\" does not compile: " + log);
    }
    return id;
}

} // namespace

GlProgram::GlProgram(std::string_view name, const std::string& vertex,
                     const std::string& fragment) {
    const unsigned vertexStage = Compile(GL_VERTEX_SHADER, vertex, name);
    const unsigned fragmentStage = Compile(GL_FRAGMENT_SHADER, fragment, name);
    _id = glCreateProgram();
    glAttachShader(_id, vertexStage);
    glAttachShader(_id, fragmentStage);
    glLinkProgram(_id);
    // Shaders still attached are only marked here; GL frees them along with the program.
    glDeleteShader(vertexStage);
    glDeleteShader(fragmentStage);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        // A constructor that throws gets no destructor call, so the program is deleted here.
        glDeleteProgram(_id);
        _id = 0;
        throw InvalidOperationException("The shader \"" + std::string(name) + "\" does not link.");
    }
    auto at = [this](const char* uniform) { return glGetUniformLocation(_id, uniform); };
    Uniforms& u = _uniforms;
    u.viewProjection = at("u_viewProjection");
    u.cameraPosition = at("u_cameraPosition");
    u.lightDirection = at("u_lightDirection");
    u.lightColour = at("u_lightColour");
    u.ambientSky = at("u_ambientSky");
    u.ambientGround = at("u_ambientGround");
    u.shadowMap = at("u_shadowMap");
    u.shadowMatrix = at("u_shadowMatrix");
    u.shadowStrength = at("u_shadowStrength");
    u.shadowSoftness = at("u_shadowSoftness");
    u.shadowNormalOffset = at("u_shadowNormalOffset");
    u.shadowDistance = at("u_shadowDistance");
    u.shadowTexel = at("u_shadowTexel");
    u.fogColour = at("u_fogColour");
    u.fogRange = at("u_fogRange");
    // Names starting with an underscore match material properties that the back end looks up by
    // the same string.
    u.holePosition = at("_HolePosition");
    u.holeRadius = at("_HoleRadius");
    u.emission = at("_EmissionFeedbackColor");
    u.intensity = at("_FeedbackIntensity");
    u.mainTexture = at("_MainTex");
    u.mainTextureTiling = at("_MainTex_ST");
    u.specColour = at("_SpecColor");
    u.glossiness = at("_Glossiness");
    u.outlineWidth = at("_OutlineWidth");
    u.outlineColour = at("_OutlineColor");
    u.inverseViewProjection = at("u_inverseViewProjection");
    u.skyTop = at("u_skyTop");
    u.skyHorizon = at("u_skyHorizon");
    u.skyGround = at("u_skyGround");
}

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    // Assigning to itself would otherwise delete the program and keep its dead id.
    if (this != &other) {
        // The move constructor comes through here too, with _id still 0 from its initialiser, so
        // it deletes nothing.
        if (_id) glDeleteProgram(_id);
        _id = std::exchange(other._id, 0);
        _uniforms = other._uniforms;
    }
    return *this;
}

void GlProgram::Use() const { glUseProgram(_id); }

} // namespace engine::gl
