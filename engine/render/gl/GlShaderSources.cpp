/*
 * Holds the GLSL text of the built-in shaders and puts it together on request. The scene variants
 * share one vertex body and one fragment body, and a variant differs only by the defines pasted
 * between the version line and the body. FindShaderVariant picks a table entry, which VertexSource
 * and FragmentSource turn into complete sources; the fragment stage can also be built as a shadow
 * caster. The sky has its own pair of sources and shares only the colour conversion, so its
 * gradient is encoded like the scene's colours.
 */
#include "engine/render/gl/GlShaderSources.h"

#include <algorithm>
#include <array>

namespace engine::gl {

namespace {

// Lit needs no define because main() falls through to Lit() when neither UNLIT nor WELL is set;
// Ground and Rim take that path too and add their own step. Each define ends in a newline, since
// the next piece of source is appended directly and a directive needs its own line.
constexpr std::array<ShaderVariant, 6> kVariants = {{
    {"Lit", "", true},
    // Labels and effects: no light, and no shadow of a flat label on the ground.
    {"Unlit", "#define UNLIT\n", false},
    {"Ground", "#define GROUND\n", true},
    {"Rim", "#define RIM\n", true},
    // The hole's well lies under the ground: a shadow of it would only darken the opening's rim.
    {"Well", "#define WELL\n", false, false},
    {"Text", "#define TEXT\n", false},
}};

// Authored colours are sRGB, decoded with a gamma of 2 (a square, near the sRGB curve and far
// cheaper than pow on a software rasterizer); encoding with its square root keeps an unlit
// colour exactly what was authored.
const char* const kColourSpace = R"(
vec3 ToLinear(vec3 c) { return max(c, vec3(0.0)) * max(c, vec3(0.0)); }
vec3 ToOutput(vec3 c) { return sqrt(clamp(c, 0.0, 1.0)); }
)";

// The matrices take one location per column, so i_model fills 4 to 7 and i_normalMatrix 8 to 10.
// v_objectSpan assumes an upright mesh reaching from -1 to 1 in its own y: scaled by 3 and placed
// at y = -3, it has its top at 0 and a height of 6. Meshes merged in world space under an identity
// matrix would report 1 and 2 instead, which is why Well does not merge. With _MainTex_ST (2, 2,
// 0.5, 0), a u of 0.25 becomes 1.0.
const char* const kVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
layout(location = 4) in mat4 i_model;
layout(location = 8) in mat3 i_normalMatrix;
layout(location = 11) in vec4 i_colour;
uniform mat4 u_viewProjection;
uniform vec4 _MainTex_ST;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_colour;
flat out vec2 v_objectSpan; // the top of the object's unit box in the world, and its height
void main() {
    vec4 world = i_model * vec4(a_position, 1.0);
    v_objectSpan = vec2(i_model[3].y + i_model[1].y, 2.0 * i_model[1].y);
    v_world = world.xyz;
    v_normal = i_normalMatrix * a_normal;
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_colour = i_colour * a_colour;
    gl_Position = u_viewProjection * world;
}
)";

const char* const kFragmentBody = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_colour;
flat in vec2 v_objectSpan;
out vec4 o_colour;
uniform sampler2D _MainTex;
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;   // where the light shines to, normalised
uniform vec3 u_lightColour;      // linear, times the intensity; zero for no light
uniform vec3 u_ambientSky;       // linear
uniform vec3 u_ambientGround;    // linear
uniform sampler2DShadow u_shadowMap;
uniform mat4 u_shadowMatrix;     // world to the shadow map's [0, 1] cube
uniform float u_shadowStrength;  // 0: no shadows
uniform float u_shadowSoftness;  // in texels: 0 one tap, else four taps that wide apart
uniform float u_shadowNormalOffset;
uniform float u_shadowDistance;
uniform vec2 u_shadowTexel;
uniform vec3 u_fogColour;        // linear
uniform vec2 u_fogRange;         // start, end; no fog when end <= start
uniform vec4 _HolePosition;
uniform float _HoleRadius;
uniform vec4 _EmissionFeedbackColor;
uniform float _FeedbackIntensity;
uniform vec4 _SpecColor;
uniform float _Glossiness;
uniform float _OutlineWidth;
uniform vec4 _OutlineColor;

bool InHole() {
    return _HoleRadius > 0.0 && distance(v_world.xz, _HolePosition.xz) < _HoleRadius;
}

#ifdef SHADOW_CASTER
void main() {
#ifdef GROUND
    if (InHole()) discard;
#endif
    o_colour = vec4(1.0);
}
#else

float Shadow(vec3 n, float toCamera) {
    if (u_shadowStrength <= 0.0 || toCamera > u_shadowDistance) return 1.0;
    // Pushed out along the normal by about a texel, so a surface does not shadow itself (acne).
    vec4 s = u_shadowMatrix * vec4(v_world + n * u_shadowNormalOffset, 1.0);
    if (any(lessThan(s.xyz, vec3(0.0))) || any(greaterThan(s.xyz, vec3(1.0)))) return 1.0;
    float lit = 0.0;
    if (u_shadowSoftness <= 0.0) {
        lit = texture(u_shadowMap, s.xyz);
    } else {
        // Four taps, each already a filtered 2 x 2 comparison: a soft edge for a third of
        // the fetches of a 3 x 3 filter (software rasterizers feel every one).
        vec2 spread = u_shadowTexel * u_shadowSoftness * 0.5;
        lit = texture(u_shadowMap, vec3(s.xy + vec2(-spread.x, -spread.y), s.z)) +
              texture(u_shadowMap, vec3(s.xy + vec2(spread.x, -spread.y), s.z)) +
              texture(u_shadowMap, vec3(s.xy + vec2(-spread.x, spread.y), s.z)) +
              texture(u_shadowMap, vec3(s.xy + vec2(spread.x, spread.y), s.z));
        lit *= 0.25;
    }
    // Fades out towards the shadow distance instead of ending in a line.
    float fade = clamp((u_shadowDistance - toCamera) / (0.15 * u_shadowDistance), 0.0, 1.0);
    return mix(1.0, lit, u_shadowStrength * fade);
}

vec3 Lit(vec3 base, float toCamera) {
    vec3 n = normalize(v_normal);
    vec3 view = normalize(u_cameraPosition - v_world);
    // Two-sided: the face seen is the one lit, whatever the winding of the mesh.
    if (dot(n, view) < 0.0) n = -n;
    vec3 l = -u_lightDirection;
    float diffuse = max(dot(n, l), 0.0);
    float shadow = diffuse > 0.0 ? Shadow(n, toCamera) : 1.0;
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    vec3 colour = base * (ambient + u_lightColour * diffuse * shadow);
    if (_SpecColor.a > 0.0 && diffuse > 0.0) {
        // Normalised Blinn-Phong: a glossier surface has a smaller, brighter highlight.
        float power = exp2(10.0 * clamp(_Glossiness, 0.0, 1.0) + 1.0);
        float highlight = pow(max(dot(n, normalize(l + view)), 0.0), power) * (power + 8.0) / 25.0;
        colour += ToLinear(_SpecColor.rgb) * _SpecColor.a * u_lightColour * highlight * diffuse *
                  shadow;
    }
    return colour;
}

#ifdef TEXT
// _MainTex's alpha is a distance field: 0.5 on a glyph's outline, rising inside. The edge is
// blended over about one screen pixel whatever the text's size, so it stays smooth up close and
// far away; the outline is the band _OutlineWidth further out. Unlit: the authored colours are
// written as they are.
vec4 Text() {
    float distance = texture(_MainTex, v_uv).a;
    float edge = max(fwidth(distance) * 0.7, 1e-4);
    float fill = smoothstep(0.5 - edge, 0.5 + edge, distance);
    vec4 face = v_colour;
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
    float depth = clamp((v_objectSpan.x - v_world.y) / max(v_objectSpan.y, 1e-4), 0.0, 1.0);
    // Both fades are meant as seen on screen, so they are decoded like a colour.
    float light = mix(1.0, 0.06, sqrt(depth));
    float fade = (1.0 - depth) * (1.0 - depth);
    vec3 glow = ToLinear(_EmissionFeedbackColor.rgb * _FeedbackIntensity * fade);
    return base * (u_ambientSky + vec3(0.25)) * light * light + glow;
}
#endif

void main() {
#ifdef TEXT
    o_colour = Text();
    return;
#endif
#ifdef GROUND
    if (InHole()) discard;
#endif
    vec4 authored = v_colour * texture(_MainTex, v_uv);
    vec3 base = ToLinear(authored.rgb);
    float toCamera = distance(u_cameraPosition, v_world);
#if defined(UNLIT)
    vec3 colour = base;
#elif defined(WELL)
    vec3 colour = Well(base);
#else
    vec3 colour = Lit(base, toCamera);
#endif
#ifdef RIM
    colour += ToLinear(_EmissionFeedbackColor.rgb) * _FeedbackIntensity;
#endif
    if (u_fogRange.y > u_fogRange.x)
        colour = mix(colour, u_fogColour,
                     clamp((toCamera - u_fogRange.x) / (u_fogRange.y - u_fogRange.x), 0.0, 1.0));
    o_colour = vec4(ToOutput(colour), authored.a);
}
#endif
)";

// Unprojects the pixel at the near and far planes; the difference is the view ray, and its
// normalised y says how far it looks up or down. Both branches give u_skyHorizon at 0, so no seam
// shows. The ground colour comes in quickly: up = -0.125 is half ground, and from -0.25 down it is
// ground alone.
const char* const kSkyFragmentBody = R"(
in vec2 v_ndc;
out vec4 o_colour;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_skyTop;     // linear
uniform vec3 u_skyHorizon; // linear
uniform vec3 u_skyGround;  // linear
void main() {
    vec4 near = u_inverseViewProjection * vec4(v_ndc, -1.0, 1.0);
    vec4 far = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
    float up = normalize(far.xyz / far.w - near.xyz / near.w).y;
    vec3 colour = up >= 0.0 ? mix(u_skyHorizon, u_skyTop, pow(up, 0.6))
                            : mix(u_skyHorizon, u_skyGround, min(-up * 4.0, 1.0));
    o_colour = vec4(ToOutput(colour), 1.0);
}
)";

// Must stay first in every source, as GLSL allows only blanks and comments before #version.
// kSkyVertexSource spells out the same directive itself, so change both together.
constexpr std::string_view kVersion = "#version 330 core\n";

} // namespace

// The span views a table that lives as long as the program, so it and pointers to its entries can
// be kept. GlRenderBackend holds its programs one per entry.
std::span<const ShaderVariant> ShaderVariants() { return kVariants; }

// Linear search with an exact, case-sensitive match.
const ShaderVariant* FindShaderVariant(std::string_view name) {
    const auto found = std::ranges::find(kVariants, name, &ShaderVariant::name);
    // The end test has to come before the dereference; &* then turns the iterator into a plain
    // pointer into the table.
    return found == kVariants.end() ? nullptr : &*found;
}

// The vertex body tests none of the defines, so the variants share the same vertex work, and there
// is no separate form for shadow casters.
std::string VertexSource(const ShaderVariant& variant) {
    return std::string(kVersion) + std::string(variant.defines) + kVertexBody;
}

// The variant's defines stay in the caster, which is how GROUND still cuts its hole there. For
// Ground the source starts with the version line, then GROUND, then SHADOW_CASTER; the last
// compiles out the lighting, text and well code. kColourSpace must precede the body, which calls
// its functions.
std::string FragmentSource(const ShaderVariant& variant, bool shadowCaster) {
    return std::string(kVersion) + std::string(variant.defines) +
           (shadowCaster ? "#define SHADOW_CASTER\n" : "") + kColourSpace + kFragmentBody;
}

// Needs no vertex buffer: ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), whose
// triangle contains the whole -1 to 1 square. The extern declaration in the header gives this
// const pointer external linkage.
const char* const kSkyVertexSource = R"(#version 330 core
out vec2 v_ndc;
void main() {
    // One triangle that covers the screen.
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    v_ndc = corner;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

std::string SkyFragmentSource() { return std::string(kVersion) + kColourSpace + kSkyFragmentBody; }

} // namespace engine::gl
