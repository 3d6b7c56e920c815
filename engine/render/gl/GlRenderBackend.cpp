#include "engine/render/gl/GlRenderBackend.h"

#define GL_GLEXT_PROTOTYPES 1
#include "engine/core/Exception.h"
#include "engine/geometry/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlShaderSources.h"

#include <GL/glcorearb.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace engine::gl {

namespace {

constexpr std::uint64_t kFramesKeptUnused = 120;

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

// Block, then material, then the globals: the first that holds the property wins.
struct Lookup {
    const PropertySet* block;
    const Material& owner;
    const PropertySet& globals;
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

} // namespace

GlRenderBackend::GlRenderBackend(std::function<void()> present) : _present(std::move(present)) {
    const auto names = Shader::BuiltInNames();
    _programs.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const unsigned vertex = Compile(GL_VERTEX_SHADER, kVertexSource, names[i]);
        const unsigned fragment = Compile(GL_FRAGMENT_SHADER, FragmentSource(names[i]), names[i]);
        Program& program = _programs[i];
        program.id = glCreateProgram();
        glAttachShader(program.id, vertex);
        glAttachShader(program.id, fragment);
        glLinkProgram(program.id);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint ok = 0;
        glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
        if (!ok)
            throw InvalidOperationException("The shader \"" + std::string(names[i]) +
                                            "\" does not link.");
        auto at = [&](const char* name) { return glGetUniformLocation(program.id, name); };
        program.model = at("u_model");
        program.view = at("u_view");
        program.projection = at("u_projection");
        program.colour = at("_Color");
        program.cameraPosition = at("u_cameraPosition");
        program.lightDirection = at("u_lightDirection");
        program.lightColour = at("u_lightColour");
        program.ambient = at("u_ambient");
        program.holePosition = at("_HolePosition");
        program.holeRadius = at("_HoleRadius");
        program.emission = at("_EmissionFeedbackColor");
        program.intensity = at("_FeedbackIntensity");
        program.mainTexture = at("_MainTex");
        program.mainTextureTiling = at("_MainTex_ST");
        program.outlineWidth = at("_OutlineWidth");
        program.outlineColour = at("_OutlineColor");
    }
}

GlRenderBackend::~GlRenderBackend() {
    for (auto& [id, mesh] : _meshes) Free(mesh);
    for (Program& program : _programs)
        if (program.id) glDeleteProgram(program.id);
}

const GlRenderBackend::Program& GlRenderBackend::ProgramFor(const std::string& shader) {
    const auto names = Shader::BuiltInNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == shader) return _programs[i];
    return _programs[0];
}

void GlRenderBackend::Free(GpuMesh& mesh) {
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
    glDeleteVertexArrays(1, &mesh.vao);
    mesh = {};
}

GlRenderBackend::GpuMesh& GlRenderBackend::Upload(const DrawItem& item) {
    const Mesh& mesh = *item.mesh;
    GpuMesh& gpu = _meshes[mesh.GetInstanceID()];
    gpu.lastUsed = _frame;
    const bool coloured = !item.colors.empty();
    if (gpu.version == mesh.version() && gpu.coloured == coloured && gpu.vao) return gpu;
    // A mesh uploaded before and changed since is rebuilt every frame (particles, text).
    const GLenum usage = gpu.vao ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    const auto& vertices = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const bool textured = item.useUV && uv.size() == vertices.size();
    constexpr int stride = 12; // position 3, normal 3, uv 2, colour 4
    _vertexScratch.clear();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 normal = i < normals.size() ? normals[i] : Vector3(0, 1, 0);
        const Vector2 texture = textured ? uv[i] : Vector2(0, 0);
        const Color colour = coloured ? item.colors[i] : Color::White();
        _vertexScratch.insert(_vertexScratch.end(),
                              {vertices[i].x, vertices[i].y, vertices[i].z, normal.x, normal.y,
                               normal.z, texture.x, texture.y, colour.r, colour.g, colour.b,
                               colour.a});
    }
    _indexScratch.assign(mesh.triangles().begin(), mesh.triangles().end());
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertexScratch.size() * sizeof(float)),
                 _vertexScratch.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_indexScratch.size() * sizeof(std::uint32_t)),
                 _indexScratch.data(), usage);
    const int sizes[] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (unsigned attribute = 0; attribute < 4; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE,
                              stride * sizeof(float),
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += std::size_t(sizes[attribute]);
    }
    glBindVertexArray(0);
    gpu.indexCount = int(_indexScratch.size());
    gpu.version = mesh.version();
    gpu.coloured = coloured;
    return gpu;
}

void GlRenderBackend::BeginFrame(int width, int height) {
    ++_frame;
    _width = width;
    _height = height;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderBackend::DrawPass(const CameraPass& pass, const Lighting& lighting,
                               std::span<const DrawItem> items, const PropertySet& globals) {
    const GLint x = GLint(std::lround(pass.pixelRect.x)), y = GLint(std::lround(pass.pixelRect.y));
    const GLsizei w = GLsizei(std::lround(pass.pixelRect.width)),
                  h = GLsizei(std::lround(pass.pixelRect.height));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    GLbitfield clear = 0;
    if (pass.clearFlags == CameraClearFlags::SolidColor ||
        pass.clearFlags == CameraClearFlags::Skybox) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearFlags != CameraClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
    if (clear) glClear(clear);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glActiveTexture(GL_TEXTURE0);
    // Opaque items first; transparent ones over them, tested against depth but not writing it.
    glDepthMask(GL_TRUE);
    for (const DrawItem& item : items)
        if (!item.transparent) Draw(pass, lighting, item, globals);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : items)
        if (item.transparent) {
            glBlendFunc(GL_SRC_ALPHA,
                        item.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            Draw(pass, lighting, item, globals);
        }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlRenderBackend::Draw(const CameraPass& pass, const Lighting& lighting, const DrawItem& item,
                           const PropertySet& globals) {
    if (!item.mesh || item.mesh->triangles().empty()) return;
    static const int colourId = PropertyToID("_Color"),
                     holePositionId = PropertyToID("_HolePosition"),
                     holeRadiusId = PropertyToID("_HoleRadius"),
                     emissionId = PropertyToID("_EmissionFeedbackColor"),
                     intensityId = PropertyToID("_FeedbackIntensity"),
                     mainTextureId = PropertyToID("_MainTex"),
                     tilingId = PropertyToID("_MainTex_ST"),
                     outlineWidthId = PropertyToID("_OutlineWidth"),
                     outlineColourId = PropertyToID("_OutlineColor");
    const Vector3 light =
        lighting.intensity > 0
            ? Vector3(lighting.color.r, lighting.color.g, lighting.color.b) * lighting.intensity
            : Vector3(0);
    const Program& program = ProgramFor(item.material->shader());
    glUseProgram(program.id);
    glUniformMatrix4fv(program.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix4fv(program.view, 1, GL_FALSE, glm::value_ptr(pass.view));
    glUniformMatrix4fv(program.projection, 1, GL_FALSE, glm::value_ptr(pass.projection));
    glUniform3f(program.cameraPosition, pass.position.x, pass.position.y, pass.position.z);
    glUniform3f(program.lightDirection, lighting.direction.x, lighting.direction.y,
                lighting.direction.z);
    glUniform3f(program.lightColour, light.x, light.y, light.z);
    glUniform3f(program.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    const Lookup lookup{item.block, *item.material, globals};
    const Vector4 colour = lookup.VectorOr(colourId, {1, 1, 1, 1});
    glUniform4f(program.colour, colour.x, colour.y, colour.z, colour.w);
    const Vector4 hole = lookup.VectorOr(holePositionId, {0, 0, 0, 0});
    glUniform4f(program.holePosition, hole.x, hole.y, hole.z, hole.w);
    glUniform1f(program.holeRadius, lookup.FloatOr(holeRadiusId, 0));
    const Vector4 emission = lookup.VectorOr(emissionId, {0, 0, 0, 0});
    glUniform4f(program.emission, emission.x, emission.y, emission.z, emission.w);
    glUniform1f(program.intensity, lookup.FloatOr(intensityId, 0));
    const Vector4 tiling = lookup.VectorOr(tilingId, {1, 1, 0, 0});
    glUniform4f(program.mainTextureTiling, tiling.x, tiling.y, tiling.z, tiling.w);
    glUniform1f(program.outlineWidth, lookup.FloatOr(outlineWidthId, 0));
    const Vector4 outline = lookup.VectorOr(outlineColourId, {0, 0, 0, 1});
    glUniform4f(program.outlineColour, outline.x, outline.y, outline.z, outline.w);
    glUniform1i(program.mainTexture, 0);
    _textures.Bind(lookup.TextureOr(mainTextureId), _frame);
    GpuMesh& gpu = Upload(item);
    glBindVertexArray(gpu.vao);
    // A sub-mesh is a run of the mesh's one index buffer.
    const int count =
        item.indexCount < 0 ? gpu.indexCount : std::min(item.indexCount, gpu.indexCount);
    const int start = std::clamp(item.indexStart, 0, gpu.indexCount - count);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(std::size_t(start) * sizeof(std::uint32_t)));
}

bool GlRenderBackend::ReadPixels(Image& image) {
    if (_width <= 0 || _height <= 0) return false;
    image.width = _width;
    image.height = _height;
    image.rgba.resize(std::size_t(_width) * std::size_t(_height) * 4);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows run bottom to top; files run top to bottom. The picture is opaque.
    const std::size_t row = std::size_t(_width) * 4;
    for (int y = 0; y < _height / 2; ++y)
        std::swap_ranges(image.rgba.begin() + std::ptrdiff_t(std::size_t(y) * row),
                         image.rgba.begin() + std::ptrdiff_t(std::size_t(y + 1) * row),
                         image.rgba.begin() + std::ptrdiff_t(std::size_t(_height - 1 - y) * row));
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return true;
}

void GlRenderBackend::DrawOverlay(const DrawList2D& list) { _overlay.Draw(list, _width, _height); }

void GlRenderBackend::EndFrame() {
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
