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
uniform mat4 u_model;
uniform float _OutlineWidth;
uniform vec4 _OutlineColor;

vec3 Lit(vec3 base) {
    vec3 n = normalize(v_normal);
    // Two-sided: the face seen is the one lit, whatever the winding of the mesh.
    if (dot(n, u_cameraPosition - v_world) < 0.0) n = -n;
    float diffuse = max(dot(n, -normalize(u_lightDirection)), 0.0);
    return base * (u_ambient + u_lightColour * diffuse);
}

#ifdef TEXT
// _MainTex's alpha is a distance field: 0.5 on a glyph's outline, rising inside. The edge is
// blended over about one screen pixel whatever the text's size, so it stays smooth up close and
// far away; the outline is the band _OutlineWidth further out.
vec4 Text() {
    float distance = texture(_MainTex, v_uv).a;
    float edge = max(fwidth(distance) * 0.7, 1e-4);
    float fill = smoothstep(0.5 - edge, 0.5 + edge, distance);
    vec4 face = _Color * v_colour;
    if (_OutlineWidth <= 0.0) return vec4(face.rgb, face.a * fill);
    float outer = 0.5 - _OutlineWidth;
    float inked = smoothstep(outer - edge, outer + edge, distance);
    vec4 colour = mix(_OutlineColor, face, fill);
    return vec4(colour.rgb, colour.a * inked);
}
#endif

#ifdef WELL
// The inside of a well (a capped cylinder standing upright): its top cap is left open, and the
// walls darken from the rim down to the bottom, where the rim's feedback glow has faded out.
vec3 Well(vec3 base) {
    if (normalize(v_normal).y > 0.9) discard;
    float top = u_model[3].y + u_model[1].y;
    float height = max(2.0 * u_model[1].y, 1e-4);
    float depth = clamp((top - v_world.y) / height, 0.0, 1.0);
    float light = mix(1.0, 0.06, sqrt(depth));
    vec3 glow = _EmissionFeedbackColor.rgb * _FeedbackIntensity * (1.0 - depth) * (1.0 - depth);
    return base * (u_ambient + vec3(0.25)) * light + glow;
}
#endif

void main() {
#ifdef TEXT
    o_colour = Text();
    return;
#endif
#ifdef GROUND
    if (_HoleRadius > 0.0 && distance(v_world.xz, _HolePosition.xz) < _HoleRadius) discard;
#endif
    vec4 base = _Color * v_colour * texture(_MainTex, v_uv);
#if defined(UNLIT)
    vec3 colour = base.rgb;
#elif defined(WELL)
    vec3 colour = Well(base.rgb);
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
    if (shader == "Well") source += "#define WELL\n";
    if (shader == "Text") source += "#define TEXT\n";
    return source + kFragmentBody;
}

} // namespace engine::gl
