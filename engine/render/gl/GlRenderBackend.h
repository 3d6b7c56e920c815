#pragma once
// Draws through OpenGL 3.3 core into the context current on this thread (the window's). Meshes
// and textures are uploaded on first use and again when their version changes; GPU copies unused
// for a while are freed. A pass's batches are joined into instanced calls (DrawCallJoiner: the
// camera's by ShareCameraCall, the shadow map's by the surface's shape alone); pass-wide
// uniforms are set once per program and pass. The sun's shadow map is drawn first, then the sky for
// cameras that clear to it, the opaque batches and the transparent ones. Edges are anti-aliased
// with 4 samples a pixel: the window's own when it has them, else an offscreen multisampled
// framebuffer resolved before the overlay; a context with neither draws without (and says so once).
// Construct it with the context current; destroy it before the context goes.
#include "engine/render/DrawCalls.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlFrameTarget.h"
#include "engine/render/gl/GlOverlayRenderer.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::gl {

struct ShadowFit;

class GlRenderBackend final : public RenderBackend {
public:
    static constexpr int kSamples = 4;
    static constexpr int kShadowResolution = 1024;

    // present swaps the window's buffers. Throws InvalidOperationException when a shader does not
    // compile (the message holds the driver's log) or a built-in shader name has no variant.
    explicit GlRenderBackend(std::function<void()> present);
    ~GlRenderBackend() override;

    std::string_view name() const override { return "OpenGL"; }
    void BeginFrame(int width, int height) override;
    void DrawPass(const CameraPass& pass, const Lighting& lighting, std::span<const DrawItem> items,
                  const PropertySet& globals) override;
    void DrawOverlay(const DrawList2D& list) override;
    bool ReadPixels(Image& image) override;
    void EndFrame() override;
    int drawCallCount() const override { return _drawCalls; }
    // Samples a pixel of the scene (1: no anti-aliasing).
    int samples() const { return _samples; }

private:
    struct GpuMesh {
        unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
        std::uint64_t version = ~std::uint64_t(0);
        std::uint64_t lastUsed = 0;
        bool coloured = false; // the buffer holds vertex colours
    };
    // What every batch of a pass shares.
    struct PassState {
        const CameraPass* pass;
        const Lighting* lighting;
        const PropertySet* globals;
        Matrix4x4 viewProjection;
        Matrix4x4 shadowMatrix;
        float shadowTexel = 0;    // world units; 0 when the pass has no shadows
        std::uint64_t serial = 0; // tells the passes apart (the shadow map's is one of its own)
    };

    std::size_t VariantIndex(const std::string& shader) const;
    GpuMesh& Upload(const DrawItem& item);
    // The call's meshes as one, in the world, with each instance's colour in its vertices.
    GpuMesh& Merge(std::span<const DrawItem> items, std::span<const std::uint32_t> order,
                   DrawCall call, const PropertySet& globals);
    // The item's vertices onto _vertexScratch; moved by model and tinted when model is given.
    void AppendVertices(const DrawItem& item, const Matrix4x4* model, Vector4 tint);
    // _vertexScratch and _indexScratch into the mesh's buffers.
    void WriteBuffers(GpuMesh& gpu, unsigned usage);
    void AppendIdentityInstance();
    // The instances of items in that order, after those already in _instanceScratch.
    void AppendInstances(std::span<const DrawItem> items, std::span<const std::uint32_t> order,
                         const PropertySet& globals);
    void DrawShadows(const PassState& state, std::span<const DrawItem> items, const ShadowFit& fit);
    void DrawSky(const PassState& state);
    // instanceBase: where the order's instances begin in the pass's instance buffer.
    void DrawCallOf(const PassState& state, std::span<const DrawItem> items,
                    std::span<const std::uint32_t> order, DrawCall call, std::uint32_t instanceBase,
                    bool shadowCaster);
    void SetPassUniforms(const GlProgram& program, const PassState& state);
    void SetSurfaceUniforms(const GlProgram& program, const PassState& state, const DrawItem& item);
    void BindSceneTarget();
    void ResolveScene();
    void Free(GpuMesh& mesh);

    std::function<void()> _present;
    GlOverlayRenderer _overlay;
    GlTextureCache _textures;
    std::vector<GlProgram> _programs; // one per ShaderVariants() entry
    std::vector<GlProgram> _casters;  // their shadow casters
    GlProgram _sky;
    unsigned _emptyVao = 0;
    unsigned _instanceBuffer = 0;
    unsigned _shadowTexture = 0, _shadowFramebuffer = 0;
    std::unique_ptr<GlFrameTarget> _multisample; // the scene's, when the window has no samples
    std::unique_ptr<GlFrameTarget> _readTarget;  // the window's resolved picture, when it has
    int _samples = 1;
    std::unordered_map<int, GpuMesh> _meshes; // by the mesh's instance id
    std::vector<float> _vertexScratch;
    std::vector<std::uint32_t> _indexScratch;
    std::vector<float> _instanceScratch;
    DrawCallJoiner _cameraCalls, _casterCalls;
    GpuMesh _merged;                                      // rebuilt for each merged call
    std::uint32_t _identityInstance = 0;                  // in the pass's instance buffer
    std::vector<std::uint64_t> _programPass, _casterPass; // per variant: the pass last set up
    std::uint64_t _passSerial = 0;
    std::uint64_t _frame = 0;
    int _width = 0, _height = 0;
    int _drawCalls = 0;
    bool _resolved = true;
};

} // namespace engine::gl
