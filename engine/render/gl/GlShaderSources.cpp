#include "engine/render/gl/GlShaderSources.h"

namespace engine::gl {

const char* const kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform vec4 _MainTex_ST;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(transpose(inverse(u_model))) * a_normal;
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_colour = a_colour;
    gl_Position = u_projection * u_view * world;
}
)";

namespace {
const char* const kFragmentBody = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColour;
uniform vec3 u_ambient;
uniform vec4 _HolePosition;
uniform float _HoleRadius;
uniform vec4 _EmissionFeedbackColor;
uniform float _FeedbackIntensity;

vec3 Lit(vec3 base) {
    vec3 n = normalize(v_normal);
    // Two-sided: the face seen is the one lit, whatever the winding of the mesh.
    if (dot(n, u_cameraPosition - v_world) < 0.0) n = -n;
    float diffuse = max(dot(n, -normalize(u_lightDirection)), 0.0);
    return base * (u_ambient + u_lightColour * diffuse);
}

void main() {
#ifdef GROUND
    if (_HoleRadius > 0.0 && distance(v_world.xz, _HolePosition.xz) < _HoleRadius) discard;
#endif
    vec4 base = _Color * v_colour * texture(_MainTex, v_uv);
#ifdef UNLIT
    vec3 colour = base.rgb;
#else
    vec3 colour = Lit(base.rgb);
#endif
#ifdef RIM
    colour += _EmissionFeedbackColor.rgb * _FeedbackIntensity;
#endif
    o_colour = vec4(colour, base.a);
}
)";
} // namespace

std::string FragmentSource(std::string_view shader) {
    std::string source = "#version 330 core\n";
    if (shader == "Unlit") source += "#define UNLIT\n";
    if (shader == "Ground") source += "#define GROUND\n";
    if (shader == "Rim") source += "#define RIM\n";
    return source + kFragmentBody;
}

} // namespace engine::gl
