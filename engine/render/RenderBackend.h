#pragma once
// What the render system hands a back end each frame: one pass per camera with the draws it sees.
// The items point into the scene and are valid only during the call. Back ends: the null one
// (headless, tests) and OpenGL 3.3 through an SDL window.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Types.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/PropertySet.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

class Material;
class Mesh;

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const PropertySet* block = nullptr; // overrides of the material, or nullptr
    Matrix4x4 model{1.0f};
    // One per vertex, or empty for white. They belong to the mesh's current version: whoever
    // changes them changes the mesh too, so a back end's copy of both stays in step.
    std::span<const Color> colors;
    // Drawn after the pass's other items and without writing depth (soft particles).
    bool transparent = false;
    // False when the mesh's texture coordinates don't match its vertices: drawn without them.
    bool useUV = true;
    // How a transparent item mixes with what lies behind it.
    BlendMode blend = BlendMode::Alpha;
    // The run of the mesh's triangle indices to draw (one sub-mesh); indexCount -1 draws all.
    int indexStart = 0;
    int indexCount = -1;
};

// Items that draw in one instanced call: the same mesh, material, vertex colours and block
// (blocks may differ in "_Color" only, which each instance carries). A batch's items are
// consecutive in the pass's item list.
struct DrawBatch {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct CameraPass {
    Matrix4x4 view{1.0f};
    Matrix4x4 projection{1.0f};
    Vector3 position{0, 0, 0};
    float nearClip = 0.3f;
    float farClip = 1000;
    Rect pixelRect;
    // Skybox clears to the sky gradient of the lighting, SolidColor to the background.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color background;
    // The pass's items grouped for instanced drawing (opaque ones first, then the transparent
    // ones back to front); empty: every item draws alone, in order.
    std::span<const DrawBatch> batches;
    // A later pass clears the whole screen's colour: nothing this one draws would be seen, so a
    // drawing back end skips it (and its shadow map). The pass still comes with its items for
    // back ends that look at what every camera sees.
    bool paintedOver = false;
};

// The scene's light and environment: the sun (the first directional light), a hemisphere
// ambient, the sky and distance fog (from the scene's RenderSettings). Colours are sRGB.
struct Lighting {
    Vector3 direction{0, -1, 0}; // where the light shines to
    Color color{1, 1, 1, 1};
    float intensity = 0; // 0: no directional light
    // Ambient light from above (a face looking up gets all of it) and from below.
    Color ambientSky{0.70f, 0.76f, 0.86f, 1};
    Color ambientGround{0.46f, 0.42f, 0.38f, 1};
    // 0 casts no shadows; shadowSoftness is the filter's width in shadow-map texels (0: hard).
    float shadowStrength = 0;
    float shadowSoftness = 2.0f;
    float shadowDistance = 40; // from the camera, in world units
    Color skyTop{0.36f, 0.62f, 0.95f, 1};
    Color skyHorizon{0.80f, 0.90f, 1.0f, 1};
    Color skyGround{0.62f, 0.66f, 0.70f, 1};
    bool fog = false;
    Color fogColor{0.80f, 0.90f, 1.0f, 1};
    float fogStart = 60; // distance from the camera where the fog begins
    float fogEnd = 250;  // and where it hides everything
};

// 8-bit RGBA, rows from top to bottom (the order image files use).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual std::string_view name() const = 0;
    // The drawable size in pixels.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void DrawPass(const CameraPass& pass, const Lighting& lighting,
                          std::span<const DrawItem> items, const PropertySet& globals) = 0;
    // The frame's 2D drawing, over every camera pass.
    virtual void DrawOverlay(const DrawList2D& list) {}
    // The frame drawn so far; false when this back end has no pixels.
    virtual bool ReadPixels(Image& image) { return false; }
    // Presents the frame.
    virtual void EndFrame() = 0;
    // The draw calls of the frame being drawn, or after EndFrame of the last frame.
    virtual int drawCallCount() const { return 0; }
    // False for a back end that neither draws nor counts the items (a headless game run): the
    // render system then skips gathering them, which visits every renderer for every camera.
    virtual bool TakesDrawItems() const { return true; }
};

} // namespace engine
