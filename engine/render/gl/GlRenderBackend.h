#pragma once
// Draws through OpenGL 3.3 core into the context current on this thread (the window's). Meshes
// and textures are uploaded on first use and again when their version changes; GPU copies unused
// for a while are freed. Construct it with the context current; destroy it before the context goes.
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlOverlayRenderer.h"
#include "engine/render/gl/GlTextureCache.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine::gl {

class GlRenderBackend final : public RenderBackend {
public:
    // present swaps the window's buffers. Throws InvalidOperationException when a shader does not
    // compile (the message holds the driver's log).
    explicit GlRenderBackend(std::function<void()> present);
    ~GlRenderBackend() override;

    std::string_view name() const override { return "OpenGL"; }
    void BeginFrame(int width, int height) override;
    void DrawPass(const CameraPass& pass, const Lighting& lighting, std::span<const DrawItem> items,
                  const PropertySet& globals) override;
    void DrawOverlay(const DrawList2D& list) override;
    bool ReadPixels(Image& image) override;
    void EndFrame() override;

private:
    struct Program {
        unsigned id = 0;
        int model = -1, view = -1, projection = -1, colour = -1, cameraPosition = -1,
            lightDirection = -1, lightColour = -1, ambient = -1, holePosition = -1, holeRadius = -1,
            emission = -1, intensity = -1, mainTexture = -1, mainTextureTiling = -1,
            outlineWidth = -1, outlineColour = -1;
    };
    struct GpuMesh {
        unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
        std::uint64_t version = ~std::uint64_t(0);
        std::uint64_t lastUsed = 0;
        bool coloured = false; // the buffer holds vertex colours
    };

    const Program& ProgramFor(const std::string& shader);
    GpuMesh& Upload(const DrawItem& item);
    void Draw(const CameraPass& pass, const Lighting& lighting, const DrawItem& item,
              const PropertySet& globals);
    void Free(GpuMesh& mesh);

    std::function<void()> _present;
    GlOverlayRenderer _overlay;
    GlTextureCache _textures;
    std::vector<Program> _programs;           // one per built-in shader name
    std::unordered_map<int, GpuMesh> _meshes; // by the mesh's instance id
    std::vector<float> _vertexScratch;
    std::vector<std::uint32_t> _indexScratch;
    std::uint64_t _frame = 0;
    int _width = 0, _height = 0;
};

} // namespace engine::gl
