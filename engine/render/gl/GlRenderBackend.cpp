/*
 * Draws a frame's camera passes with OpenGL, then the 2D overlay, and presents it. A frame runs
 * BeginFrame, DrawPass for each camera, DrawOverlay and EndFrame, with ReadPixels able to fetch
 * the picture in between. DrawPass groups items into calls, writes all their instances to one
 * buffer, renders the shadow map and then the scene through DrawCallOf, which picks a program and
 * a mesh for each call. Meshes and textures are cached on the GPU and dropped after going unused,
 * while the scratch vectors, the merged mesh and the instance buffer are overwritten as drawing
 * goes on.
 */
#include "engine/render/gl/GlRenderBackend.h"

#define GL_GLEXT_PROTOTYPES 1
#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/ShadowFit.h"

#include <GL/glcorearb.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace engine::gl {

namespace {

// Compared with _frame in EndFrame: a mesh last used in frame 10 survives frame 130 and is freed
// in frame 131.
constexpr std::uint64_t kFramesKeptUnused = 120;
// Per instance: model matrix 16, normal matrix 9, colour 4.
constexpr int kInstanceFloats = 29;
// Locations 0 to 3 hold the vertex's own data; 4 to 11 hold the instance's: four model columns,
// three normal matrix columns and the colour.
constexpr GLuint kFirstInstanceAttribute = 4;
constexpr GLint kMainTextureUnit = 0, kShadowTextureUnit = 1;

// Block, then material, then the globals: the first that holds the property wins.
struct Lookup {
    const PropertySet* block;
    const Material& owner;
    const PropertySet& globals;
    // Initialised from owner, so it has to stay declared after it; callers list only the first
    // three members.
    const PropertySet& material = owner.properties();

    Vector4 VectorOr(int id, Vector4 fallback) const {
        Vector4 value;
        if (block && block->TryGetVector(id, value)) return value;
        if (material.TryGetVector(id, value)) return value;
        if (globals.TryGetVector(id, value)) return value;
        return fallback;
    }
    // The material's own lookup covers its authored main texture.
    const Texture2D* TextureOr(int id) const {
        Texture2D* texture = nullptr;
        if (block && block->TryGetTexture(id, texture)) return texture;
        if ((texture = owner.GetTexture(id))) return texture;
        if (globals.TryGetTexture(id, texture)) return texture;
        return nullptr;
    }
    float FloatOr(int id, float fallback) const {
        float value;
        if (block && block->TryGetFloat(id, value)) return value;
        if (material.TryGetFloat(id, value)) return value;
        if (globals.TryGetFloat(id, value)) return value;
        return fallback;
    }
};

// The shaders' decoding of authored sRGB colours (gamma 2), for the values the CPU hands them.
Vector3 Linear(Color colour) {
    // Negatives are cut to 0 first, since squaring would make them positive: 0.5 becomes 0.25, and
    // -0.5 becomes 0.
    const Vector3 c = glm::max(Vector3(colour.r, colour.g, colour.b), Vector3(0));
    return c * c;
}

void SetVector3(int location, Vector3 value) { glUniform3f(location, value.x, value.y, value.z); }

const ShaderVariant& VariantOf(const Material& material) {
    const ShaderVariant* variant = FindShaderVariant(material.shader());
    return variant ? *variant : ShaderVariants().front(); // "Lit" for names it does not know
}

bool ShareMergedGlCall(const DrawItem& a, const DrawItem& b, const PropertySet& globals) {
    return ShareMergedCall(a, b, globals) && VariantOf(*a.material).mergesMeshes;
}

bool CastsShadows(const DrawItem& item) {
    return !item.transparent && VariantOf(*item.material).castsShadows;
}

// The same variant's caster, cutting the same hole: all a shadow map sees of the material.
bool SameCaster(const DrawItem& a, const DrawItem& b, const PropertySet& globals) {
    static const int holePositionId = PropertyToID("_HolePosition"),
                     holeRadiusId = PropertyToID("_HoleRadius");
    // Compares addresses of table entries, so two different unknown names both count as the first
    // variant and match.
    if (&VariantOf(*a.material) != &VariantOf(*b.material)) return false;
    const Lookup first{a.block, *a.material, globals}, second{b.block, *b.material, globals};
    return first.VectorOr(holePositionId, {}) == second.VectorOr(holePositionId, {}) &&
           first.FloatOr(holeRadiusId, 0) == second.FloatOr(holeRadiusId, 0);
}

// Casters of any mesh drawn as one.
bool ShareCasterMerge(const DrawItem& a, const DrawItem& b, const PropertySet& globals) {
    return VariantOf(*a.material).mergesMeshes && SameCaster(a, b, globals);
}

// Casters instanced together: the same mesh and sub-mesh and the same caster.
bool ShareCasterCall(const DrawItem& a, const DrawItem& b, const PropertySet& globals) {
    // Instances share one vertex buffer and one index range, so whatever Upload writes or
    // DrawCallOf slices from must be the same for both. Colours are compared by address and
    // length, not by content.
    if (a.mesh != b.mesh || a.indexStart != b.indexStart || a.indexCount != b.indexCount ||
        a.colors.data() != b.colors.data() || a.colors.size() != b.colors.size() ||
        a.useUV != b.useUV)
        return false;
    return SameCaster(a, b, globals);
}

} // namespace

GlRenderBackend::GlRenderBackend(std::function<void()> present) : _present(std::move(present)) {
    for (std::string_view name : Shader::BuiltInNames())
        if (!FindShaderVariant(name))
            throw InvalidOperationException("The built-in shader \"" + std::string(name) +
                                            "\" has no variant in GlShaderSources.");
    // Programs and casters are stored in the variant table's order, which is how VariantIndex
    // finds both and their pass stamps.
    for (const ShaderVariant& variant : ShaderVariants()) {
        _programs.emplace_back(variant.name, VertexSource(variant), FragmentSource(variant));
        _casters.emplace_back(variant.name, VertexSource(variant), FragmentSource(variant, true));
    }
    _sky = GlProgram("sky", kSkyVertexSource, SkyFragmentSource());
    _programPass.assign(_programs.size(), 0);
    _casterPass.assign(_casters.size(), 0);
    glGenVertexArrays(1, &_emptyVao);
    glGenBuffers(1, &_instanceBuffer);

    glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowResolution, kShadowResolution, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear comparison filtering: each tap already blends the four nearest texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling yields the outcome of reference <= stored depth instead of the depth itself: 1 is
    // lit, 0 is behind a caster.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    // With no colour attachment, the draw and read buffers have to be none, or older GL versions
    // call the framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw InvalidOperationException("The shadow map's framebuffer is incomplete.");

    // The window's own samples serve when it has them; else a framebuffer of our own.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint windowSamples = 0;
    // GL_SAMPLES describes the bound draw framebuffer, so the window's has to be bound by now.
    glGetIntegerv(GL_SAMPLES, &windowSamples);
    // Three outcomes, which BindSceneTarget and ReadPixels tell apart later: a multisampled window
    // gets _readTarget, a plain one gets _multisample if the driver can provide it, and otherwise
    // both stay null.
    if (windowSamples > 1) {
        _samples = windowSamples;
        _readTarget = std::make_unique<GlFrameTarget>(1, false);
    } else {
        auto target = std::make_unique<GlFrameTarget>(kSamples, true);
        if (target->samples() > 1) {
            _samples = target->samples();
            _multisample = std::move(target);
        } else {
            Log::Info("OpenGL: the context offers no multisampling; edges are drawn without "
                      "anti-aliasing.");
        }
    }
}

// Programs, frame targets and caches held as members release their GL objects after this body, so
// the context must stay current until the whole object is gone.
GlRenderBackend::~GlRenderBackend() {
    for (auto& [id, mesh] : _meshes) Free(mesh);
    if (_merged.vao) Free(_merged);
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteFramebuffers(1, &_shadowFramebuffer);
    glDeleteTextures(1, &_shadowTexture);
}

// Gives the position shared by _programs, _casters and the two pass stamp lists. Its fallback of 0
// is the same entry VariantOf falls back to.
std::size_t GlRenderBackend::VariantIndex(const std::string& shader) const {
    const auto variants = ShaderVariants();
    for (std::size_t i = 0; i < variants.size(); ++i)
        if (variants[i].name == shader) return i;
    return 0; // "Lit" for names it does not know
}

void GlRenderBackend::Free(GpuMesh& mesh) {
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
    glDeleteVertexArrays(1, &mesh.vao);
    // A zero vao tells WriteBuffers and Upload that nothing is on the GPU.
    mesh = {};
}

// Appends 12 floats a vertex to _vertexScratch. With no model the vertices stay in mesh space and
// the tint is ignored, as the instance supplies both; with one they are moved to the world and
// tinted. Item colours, when present, must cover every vertex, while missing normals point up and
// a uv list of another length counts as none.
void GlRenderBackend::AppendVertices(const DrawItem& item, const Matrix4x4* model, Vector4 tint) {
    const Mesh& mesh = *item.mesh;
    const auto& vertices = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const bool textured = item.useUV && uv.size() == vertices.size();
    const bool coloured = !item.colors.empty();
    // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, a
    // slope along (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes (0.5, 1, 0),
    // whose dot product is still 0. The length is not restored here.
    const glm::mat3 normalMatrix =
        model ? glm::inverseTranspose(glm::mat3(*model)) : glm::mat3(1.0f);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        Vector3 position = vertices[i];
        Vector3 normal = i < normals.size() ? normals[i] : Vector3(0, 1, 0);
        const Vector2 texture = textured ? uv[i] : Vector2(0, 0);
        Color colour = coloured ? item.colors[i] : Color::White();
        if (model) {
            position = Vector3(*model * Vector4(position, 1));
            normal = normalMatrix * normal;
            colour = {colour.r * tint.x, colour.g * tint.y, colour.b * tint.z, colour.a * tint.w};
        }
        _vertexScratch.insert(_vertexScratch.end(),
                              {position.x, position.y, position.z, normal.x, normal.y, normal.z,
                               texture.x, texture.y, colour.r, colour.g, colour.b, colour.a});
    }
}

// Sends both scratch vectors to the mesh's buffers and records the vertex layout in its vertex
// array. The vertex array is bound first because it remembers the index buffer and attribute
// pointers, and unbound last so later buffer work cannot change it.
void GlRenderBackend::WriteBuffers(GpuMesh& gpu, unsigned usage) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertexScratch.size() * sizeof(float)),
                 _vertexScratch.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_indexScratch.size() * sizeof(std::uint32_t)),
                 _indexScratch.data(), usage);
    constexpr int stride = 12; // position 3, normal 3, uv 2, colour 4
    const int sizes[] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (unsigned attribute = 0; attribute < 4; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE,
                              stride * sizeof(float),
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += std::size_t(sizes[attribute]);
    }
    // The instance attributes: pointed at the pass's instances by each call.
    for (GLuint attribute = kFirstInstanceAttribute; attribute < kFirstInstanceAttribute + 8;
         ++attribute) {
        glEnableVertexAttribArray(attribute);
        // A divisor of 1 advances these once per instance instead of once per vertex.
        glVertexAttribDivisor(attribute, 1);
    }
    glBindVertexArray(0);
    gpu.indexCount = int(_indexScratch.size());
}

// Returns the GPU copy of the whole mesh, in its own space, keyed by instance ID. Sub-mesh ranges
// are cut at draw time, so items drawing different parts share one copy. lastUsed is stamped
// before the early return, or EndFrame would free meshes that are drawn but unchanged.
GlRenderBackend::GpuMesh& GlRenderBackend::Upload(const DrawItem& item) {
    const Mesh& mesh = *item.mesh;
    GpuMesh& gpu = _meshes[mesh.GetInstanceID()];
    gpu.lastUsed = _frame;
    const bool coloured = !item.colors.empty();
    if (gpu.version == mesh.version() && gpu.coloured == coloured && gpu.vao) return gpu;
    // A mesh uploaded before and changed since is rebuilt every frame (particles, text).
    const GLenum usage = gpu.vao ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    _vertexScratch.clear();
    AppendVertices(item, nullptr, {1, 1, 1, 1});
    _indexScratch.assign(mesh.triangles().begin(), mesh.triangles().end());
    WriteBuffers(gpu, usage);
    gpu.version = mesh.version();
    gpu.coloured = coloured;
    return gpu;
}

// Bakes a call's items into the single _merged mesh, replacing what the last merged call left
// there, so the result has to be drawn before the next Merge.
GlRenderBackend::GpuMesh& GlRenderBackend::Merge(std::span<const DrawItem> items,
                                                 std::span<const std::uint32_t> order,
                                                 DrawCall call, const PropertySet& globals) {
    static const int colourId = PropertyToID("_Color");
    _vertexScratch.clear();
    _indexScratch.clear();
    for (std::uint32_t k = call.first; k < call.first + call.count; ++k) {
        const DrawItem& item = items[order[k]];
        // Indices count from the mesh's own first vertex, so each is shifted by the vertices
        // already written: after a quad of 4, index 2 of the next mesh becomes 6.
        const auto base = std::uint32_t(_vertexScratch.size() / 12);
        // The instance's colour goes into the vertices, as the instance would have carried it.
        AppendVertices(
            item, &item.model,
            Lookup{item.block, *item.material, globals}.VectorOr(colourId, {1, 1, 1, 1}));
        const std::vector<int>& triangles = item.mesh->triangles();
        const int all = int(triangles.size());
        // Negative means the whole mesh. The range is then kept inside the index list: start 30
        // and count 12 in a list of 36 gives start 24.
        const int count = item.indexCount < 0 ? all : std::min(item.indexCount, all);
        const int start = std::clamp(item.indexStart, 0, all - count);
        for (int i = start; i < start + count; ++i)
            _indexScratch.push_back(base + std::uint32_t(triangles[std::size_t(i)]));
    }
    WriteBuffers(_merged, GL_STREAM_DRAW);
    return _merged;
}

void GlRenderBackend::BindSceneTarget() {
    if (_multisample)
        _multisample->Bind(_width, _height);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Copies our multisampled picture to the window at most once a frame. The flag matters after the
// overlay is drawn: a second copy from EndFrame or ReadPixels would paint the scene over it.
void GlRenderBackend::ResolveScene() {
    if (_resolved) return;
    if (_multisample) CopyColour(_multisample->framebuffer(), 0, _width, _height);
    _resolved = true;
}

void GlRenderBackend::BeginFrame(int width, int height) {
    // Counted even for a window with no size, so unused GPU copies keep ageing.
    ++_frame;
    _drawCalls = 0;
    _width = width;
    _height = height;
    if (width <= 0 || height <= 0) return;
    BindSceneTarget();
    _resolved = false;
    glViewport(0, 0, width, height);
    // DrawPass leaves the scissor test on, and it would limit this clear to the last camera's
    // rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Writes one 29-float record per entry of order, so a call's first index into order is also its
// place among these instances.
void GlRenderBackend::AppendInstances(std::span<const DrawItem> items,
                                      std::span<const std::uint32_t> order,
                                      const PropertySet& globals) {
    static const int colourId = PropertyToID("_Color");
    const std::size_t start = _instanceScratch.size();
    _instanceScratch.resize(start + order.size() * kInstanceFloats);
    float* out = _instanceScratch.data() + start;
    for (std::uint32_t index : order) {
        const DrawItem& item = items[index];
        // Once per instance here rather than per vertex in the shader.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
        const Vector4 colour =
            Lookup{item.block, *item.material, globals}.VectorOr(colourId, {1, 1, 1, 1});
        out = std::copy_n(glm::value_ptr(item.model), 16, out);
        out = std::copy_n(glm::value_ptr(normalMatrix), 9, out);
        out = std::copy_n(glm::value_ptr(colour), 4, out);
    }
}

void GlRenderBackend::AppendIdentityInstance() {
    const glm::mat4 model(1.0f);
    const glm::mat3 normalMatrix(1.0f);
    const Vector4 white(1, 1, 1, 1);
    const std::size_t start = _instanceScratch.size();
    _instanceScratch.resize(start + kInstanceFloats);
    float* out = _instanceScratch.data() + start;
    out = std::copy_n(glm::value_ptr(model), 16, out);
    out = std::copy_n(glm::value_ptr(normalMatrix), 9, out);
    std::copy_n(glm::value_ptr(white), 4, out);
}

// Renders one camera's rectangle. All instances are uploaded before any drawing: camera calls
// first, then the identity, then the casters. With 10 camera instances the identity sits at 10 and
// the casters start at 11. The shadow map comes before the scene because it changes framebuffer
// and viewport, and the scene samples it.
void GlRenderBackend::DrawPass(const CameraPass& pass, const Lighting& lighting,
                               std::span<const DrawItem> items, const PropertySet& globals) {
    const GLint x = GLint(std::lround(pass.pixelRect.x)), y = GLint(std::lround(pass.pixelRect.y));
    const GLsizei w = GLsizei(std::lround(pass.pixelRect.width)),
                  h = GLsizei(std::lround(pass.pixelRect.height));
    if (pass.paintedOver || w <= 0 || h <= 0 || _width <= 0 || _height <= 0) return;

    _cameraCalls.Join(items, pass.batches, globals, ShareCameraCall, ShareMergedGlCall);
    _instanceScratch.clear();
    AppendInstances(items, _cameraCalls.order(), globals);
    _identityInstance = std::uint32_t(_instanceScratch.size() / kInstanceFloats);
    AppendIdentityInstance();
    const bool shadows = lighting.intensity > 0 && lighting.shadowStrength > 0;
    if (shadows) {
        _casterCalls.Join(items, pass.batches, globals, ShareCasterCall, ShareCasterMerge,
                          [](const DrawItem& item) { return CastsShadows(item); });
        AppendInstances(items, _casterCalls.order(), globals);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instanceScratch.size() * sizeof(float)),
                 _instanceScratch.data(), GL_STREAM_DRAW);
    PassState state{&pass, &lighting, &globals, pass.projection * pass.view, Matrix4x4(1.0f)};
    state.serial = ++_passSerial;

    if (shadows && !_casterCalls.calls().empty()) {
        // Shadows past the far plane would never be seen, so the fit stops there; SetPassUniforms
        // sends the shader the same limit.
        const ShadowFit fit =
            FitShadow(pass, lighting.direction, std::min(lighting.shadowDistance, pass.farClip),
                      kShadowResolution);
        DrawShadows(state, items, fit);
        // From clip space to the map's [0, 1] texture coordinates and depth.
        const Matrix4x4 toTexture = glm::translate(Matrix4x4(1.0f), Vector3(0.5f)) *
                                    glm::scale(Matrix4x4(1.0f), Vector3(0.5f));
        // Scale applies before translate: a clip coordinate of -1 becomes -0.5 and then 0, while 1
        // becomes 0.5 and then 1.
        state.shadowMatrix = toTexture * fit.viewProjection;
        state.shadowTexel = fit.texelSize;
        BindSceneTarget();
    }

    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // glClear ignores the viewport, so the scissor is what keeps the clears below inside this
    // camera's rectangle.
    glEnable(GL_SCISSOR_TEST);
    GLbitfield clear = 0;
    if (pass.clearFlags == CameraClearFlags::SolidColor ||
        pass.clearFlags == CameraClearFlags::Skybox) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearFlags != CameraClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
    if (clear) glClear(clear);
    if (pass.clearFlags == CameraClearFlags::Skybox) DrawSky(state);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glActiveTexture(GL_TEXTURE0 + kMainTextureUnit);
    // Opaque calls first; transparent ones over them, tested against depth but not writing it.
    const std::span<const std::uint32_t> order = _cameraCalls.order();
    glDepthMask(GL_TRUE);
    for (const DrawCall& call : _cameraCalls.calls())
        if (!items[order[call.first]].transparent) DrawCallOf(state, items, order, call, 0, false);
    glDepthMask(GL_FALSE);
    for (const DrawCall& call : _cameraCalls.calls()) {
        const DrawItem& item = items[order[call.first]];
        if (!item.transparent) continue;
        // Additive adds onto what is there: 0.4 at alpha 0.5 over 0.6 gives 0.2 + 0.6 = 0.8, where
        // normal blending gives 0.2 + 0.3 = 0.5.
        glBlendFunc(GL_SRC_ALPHA,
                    item.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        DrawCallOf(state, items, order, call, 0, false);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth clears obey the mask, so leaving it off would stop the next clear from resetting
    // depth.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Fills the shadow map with the casters' depth from the light, using the same DrawCallOf path as
// the scene. The caller has to restore framebuffer, viewport and scissor.
void GlRenderBackend::DrawShadows(const PassState& state, std::span<const DrawItem> items,
                                  const ShadowFit& fit) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFramebuffer);
    glViewport(0, 0, kShadowResolution, kShadowResolution);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    // Slope-scaled: surfaces seen edge-on from the light need the most (shadow acne).
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    PassState caster = state;
    caster.viewProjection = fit.viewProjection;
    // A serial of its own makes each caster program take this pass's light matrix in place of the
    // one it kept.
    caster.serial = ++_passSerial;
    // The casters' instances follow the camera's and the identity in the instance buffer.
    const std::uint32_t base = _identityInstance + 1;
    for (const DrawCall& call : _casterCalls.calls())
        DrawCallOf(caster, items, _casterCalls.order(), call, base, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws a background from three vertices that carry no attributes; the core profile still wants a
// vertex array bound, hence the empty one. Depth is neither tested nor written, so scene items
// drawn later land in front of it.
void GlRenderBackend::DrawSky(const PassState& state) {
    const Lighting& lighting = *state.lighting;
    _sky.Use();
    const GlProgram::Uniforms& u = _sky.uniforms();
    const Matrix4x4 inverse = glm::inverse(state.viewProjection);
    glUniformMatrix4fv(u.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    SetVector3(u.skyTop, Linear(lighting.skyTop));
    SetVector3(u.skyHorizon, Linear(lighting.skyHorizon));
    SetVector3(u.skyGround, Linear(lighting.skyGround));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_drawCalls;
    glDepthMask(GL_TRUE);
}

// Sets what the calls of a pass share. The light direction must not be zero, as normalising it
// would give no usable vector.
void GlRenderBackend::SetPassUniforms(const GlProgram& program, const PassState& state) {
    const GlProgram::Uniforms& u = program.uniforms();
    const CameraPass& pass = *state.pass;
    const Lighting& lighting = *state.lighting;
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(state.viewProjection));
    SetVector3(u.cameraPosition, pass.position);
    SetVector3(u.lightDirection, glm::normalize(lighting.direction));
    SetVector3(u.lightColour,
               lighting.intensity > 0 ? Linear(lighting.color) * lighting.intensity : Vector3(0));
    SetVector3(u.ambientSky, Linear(lighting.ambientSky));
    SetVector3(u.ambientGround, Linear(lighting.ambientGround));
    glUniform1i(u.shadowMap, kShadowTextureUnit);
    glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(state.shadowMatrix));
    // shadowTexel is set only once a map has been drawn, so a pass without casters gets a strength
    // of 0 rather than an earlier map's shadows.
    glUniform1f(u.shadowStrength, state.shadowTexel > 0 ? lighting.shadowStrength : 0.0f);
    glUniform1f(u.shadowSoftness, lighting.shadowSoftness);
    // Grows with the map's texel: a texel of 0.02 gives an offset of 0.03.
    glUniform1f(u.shadowNormalOffset, state.shadowTexel * 1.5f);
    glUniform1f(u.shadowDistance, std::min(lighting.shadowDistance, pass.farClip));
    glUniform2f(u.shadowTexel, 1.0f / float(kShadowResolution), 1.0f / float(kShadowResolution));
    SetVector3(u.fogColour, Linear(lighting.fogColor));
    if (lighting.fog)
        glUniform2f(u.fogRange, lighting.fogStart, lighting.fogEnd);
    else
        glUniform2f(u.fogRange, 0, 0);
    glUniform1i(u.mainTexture, kMainTextureUnit);
}

// Sets the values read from the call's first item, which stand for all its items. Each uniform
// gets a value even if no property holds it, because the program still has the previous call's.
// _Color is not among them, as it travels with the instance or the merged vertices.
void GlRenderBackend::SetSurfaceUniforms(const GlProgram& program, const PassState& state,
                                         const DrawItem& item) {
    static const int holePositionId = PropertyToID("_HolePosition"),
                     holeRadiusId = PropertyToID("_HoleRadius"),
                     emissionId = PropertyToID("_EmissionFeedbackColor"),
                     intensityId = PropertyToID("_FeedbackIntensity"),
                     mainTextureId = PropertyToID("_MainTex"),
                     tilingId = PropertyToID("_MainTex_ST"),
                     outlineWidthId = PropertyToID("_OutlineWidth"),
                     outlineColourId = PropertyToID("_OutlineColor"),
                     specColourId = PropertyToID("_SpecColor"),
                     glossinessId = PropertyToID("_Glossiness");
    const GlProgram::Uniforms& u = program.uniforms();

    const Lookup lookup{item.block, *item.material, *state.globals};
    const Vector4 hole = lookup.VectorOr(holePositionId, {0, 0, 0, 0});
    glUniform4f(u.holePosition, hole.x, hole.y, hole.z, hole.w);
    glUniform1f(u.holeRadius, lookup.FloatOr(holeRadiusId, 0));
    const Vector4 emission = lookup.VectorOr(emissionId, {0, 0, 0, 0});
    glUniform4f(u.emission, emission.x, emission.y, emission.z, emission.w);
    glUniform1f(u.intensity, lookup.FloatOr(intensityId, 0));
    const Vector4 tiling = lookup.VectorOr(tilingId, {1, 1, 0, 0});
    glUniform4f(u.mainTextureTiling, tiling.x, tiling.y, tiling.z, tiling.w);
    // No highlight unless the material asks for one.
    const Vector4 specular = lookup.VectorOr(specColourId, {0, 0, 0, 0});
    glUniform4f(u.specColour, specular.x, specular.y, specular.z, specular.w);
    glUniform1f(u.glossiness, lookup.FloatOr(glossinessId, 0.5f));
    glUniform1f(u.outlineWidth, lookup.FloatOr(outlineWidthId, 0));
    const Vector4 outline = lookup.VectorOr(outlineColourId, {0, 0, 0, 1});
    glUniform4f(u.outlineColour, outline.x, outline.y, outline.z, outline.w);
    _textures.Bind(lookup.TextureOr(mainTextureId), _frame);
}

// Draws one call for either the scene or the shadow map: picks the variant's program, fills its
// uniforms, gets the mesh from Merge or Upload and points the instance attributes at the call's
// records. order and instanceBase must belong to the same group of calls, since the first record
// of an instanced call is instanceBase + call.first.
void GlRenderBackend::DrawCallOf(const PassState& state, std::span<const DrawItem> items,
                                 std::span<const std::uint32_t> order, DrawCall call,
                                 std::uint32_t instanceBase, bool shadowCaster) {
    const DrawItem& item = items[order[call.first]];
    if (!item.mesh || item.mesh->triangles().empty()) return;
    const std::size_t variant = VariantIndex(item.material->shader());
    const GlProgram& program = shadowCaster ? _casters[variant] : _programs[variant];
    program.Use();
    // A program keeps its uniforms: what the whole pass shares is set once per pass.
    std::uint64_t& stamp = (shadowCaster ? _casterPass : _programPass)[variant];
    if (stamp != state.serial) {
        SetPassUniforms(program, state);
        stamp = state.serial;
    }
    SetSurfaceUniforms(program, state, item);
    // A merged call is one mesh already in the world: one instance, unmoved and white.
    GpuMesh& gpu = call.merged ? Merge(items, order, call, *state.globals) : Upload(item);
    const std::uint32_t instance = call.merged ? _identityInstance : instanceBase + call.first;
    const std::uint32_t instances = call.merged ? 1 : call.count;
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    constexpr GLsizei stride = kInstanceFloats * sizeof(float);
    // glDrawElementsInstanced takes no first instance, so the pointers are moved instead: record
    // 10 starts at byte 10 x 29 x 4 = 1160.
    std::size_t offset = std::size_t(instance) * kInstanceFloats * sizeof(float);
    const int columns[] = {4, 4, 4, 4, 3, 3, 3, 4}; // model, normal matrix, colour
    for (GLuint i = 0; i < 8; ++i) {
        glVertexAttribPointer(kFirstInstanceAttribute + i, columns[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
        offset += std::size_t(columns[i]) * sizeof(float);
    }
    // A sub-mesh is a run of the mesh's one index buffer.
    const int count = item.indexCount < 0 || call.merged
                          ? gpu.indexCount
                          : std::min(item.indexCount, gpu.indexCount);
    // A merged index buffer already holds just the wanted ranges, so it is drawn in full from its
    // start.
    const int start = call.merged ? 0 : std::clamp(item.indexStart, 0, gpu.indexCount - count);
    glDrawElementsInstanced(
        GL_TRIANGLES, count, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(std::size_t(start) * sizeof(std::uint32_t)),
        GLsizei(instances));
    ++_drawCalls;
}

// Returns the window's picture as opaque RGBA with the top row first, or false without touching
// the image when the frame has no size. Whatever has been drawn so far is what gets read, overlay
// included.
bool GlRenderBackend::ReadPixels(Image& image) {
    if (_width <= 0 || _height <= 0) return false;
    ResolveScene();
    image.width = _width;
    image.height = _height;
    image.rgba.resize(std::size_t(_width) * std::size_t(_height) * 4);
    glFinish();
    unsigned source = 0;
    // Only a window with its own samples needs this extra copy; our multisampled target was
    // already resolved into the window above.
    if (!_multisample && _samples > 1) {
        _readTarget->Bind(_width, _height);
        CopyColour(0, _readTarget->framebuffer(), _width, _height);
        source = _readTarget->framebuffer();
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glReadBuffer(source ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows run bottom to top; files run top to bottom. The picture is opaque.
    const std::size_t row = std::size_t(_width) * 4;
    // Swaps row pairs from the outside in: with 5 rows, 0 and 4 then 1 and 3 change places and row
    // 2 stays.
    for (int y = 0; y < _height / 2; ++y)
        std::swap_ranges(image.rgba.begin() + std::ptrdiff_t(std::size_t(y) * row),
                         image.rgba.begin() + std::ptrdiff_t(std::size_t(y + 1) * row),
                         image.rgba.begin() + std::ptrdiff_t(std::size_t(_height - 1 - y) * row));
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return true;
}

// Resolving first puts the scene in the window and leaves the window's framebuffer bound, so the
// overlay lands on top of it.
void GlRenderBackend::DrawOverlay(const DrawList2D& list) {
    ResolveScene();
    _overlay.Draw(list, _width, _height);
}

void GlRenderBackend::EndFrame() {
    // Does the copy for frames that had neither an overlay nor a pixel read.
    ResolveScene();
    // GPU copies of meshes and textures nobody drew for a while (freed or hidden) go.
    _textures.Collect(_frame, kFramesKeptUnused);
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (_frame - it->second.lastUsed > kFramesKeptUnused) {
            Free(it->second);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    if (_present) _present();
}

} // namespace engine::gl
