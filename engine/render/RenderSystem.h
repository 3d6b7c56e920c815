#pragma once
// The rendering state of one run: the back end, the shader globals and the frame capture. At the
// frame loop's Render stage it draws every enabled camera (by depth) with the enabled renderers
// of the layers it sees; the frame is captured and presented at the EndOfFrame stage, so what the
// GUI stage draws (the immediate-mode layer) is part of it. Made on first use with the null back
// end; the boot swaps in a window's.
#include "engine/core/Event.h"
#include "engine/loop/Runtime.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/ComponentRegistry.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Light;
class Renderer;
class RenderSettings;

class RenderSystem final : public RuntimeExtension {
public:
    explicit RenderSystem(Runtime& runtime);
    ~RenderSystem() override;
    // The current run's (made on first use); throws InvalidOperationException with no run.
    static RenderSystem& Current();
    static RenderSystem* CurrentOrNull();

    RenderBackend& backend() { return *_backend; }
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    PropertySet& globals() { return _globals; }
    // The 2D drawing of the current frame: emptied when the frame starts (Render stage), filled in
    // the GUI stage, drawn over the scene when the frame is presented. Kept until the next frame.
    DrawList2D& overlay() { return _overlay; }
    // Raised at the end of the Render stage, after the camera passes and before the GUI stage:
    // retained 2D (canvases, element documents) adds its drawing to the overlay here, so the
    // immediate-mode pass of the GUI stage draws on top of it.
    Event<void(DrawList2D&)> drawingOverlay;

    // Draws the scene's cameras (the Render stage calls it).
    void RenderFrame();
    // Captures (when asked for) and presents the frame drawn (the EndOfFrame stage calls it).
    void PresentFrame();

    // One picture asked for: the frame (Time::frameCount()) and the PNG file it goes to; result is
    // nullopt while pending, "" once written, else why it failed.
    struct FrameCapture {
        int frame = 0;
        std::filesystem::path file;
        std::optional<std::string> result;
    };
    // Writes the picture of that frame to a PNG file once it is drawn. Several may be pending (one
    // run taking pictures of several screens); they are kept in the order asked.
    void CaptureFrame(int frame, std::filesystem::path file);
    // The result of the capture asked for last.
    const std::optional<std::string>& captureResult() const;
    const std::vector<FrameCapture>& captures() const { return _captures; }

    // The enabled renderers, cameras and lights of the run: each joins from its OnEnable and
    // leaves from its OnDisable, so the frame never searches the scene for them.
    ComponentRegistry<Renderer>& renderers() { return _renderers; }
    ComponentRegistry<Camera>& cameras() { return _cameras; }
    ComponentRegistry<Light>& lights() { return _lights; }
    ComponentRegistry<RenderSettings>& renderSettings() { return _renderSettings; }

    // What renderers without a material draw with (white, lit).
    const Material& defaultMaterial() const { return _defaultMaterial; }

    void Shutdown() override;

private:
    void CollectDraws(const class Camera& camera);
    Lighting FrameLighting() const;
    // False (with a warning) when the mesh's texture coordinates don't match its vertices.
    bool UVFits(const Mesh& mesh, const Renderer& renderer);
    void Capture(FrameCapture& capture);

    Runtime& _runtime;
    std::unique_ptr<RenderBackend> _backend;
    PropertySet _globals;
    DrawList2D _overlay;
    Material _defaultMaterial;
    ComponentRegistry<Renderer> _renderers;
    ComponentRegistry<Camera> _cameras;
    ComponentRegistry<Light> _lights;
    ComponentRegistry<RenderSettings> _renderSettings;
    DrawBatcher _batcher;
    std::vector<DrawBatch> _batches;
    std::vector<Camera*> _cameraOrder; // this frame's cameras by depth
    std::vector<DrawItem> _draws;
    std::unordered_map<int, std::uint64_t> _uvWarnings; // mesh instance id -> version warned about
    std::vector<FrameCapture> _captures;
    bool _frameOpen = false; // BeginFrame ran, EndFrame not yet
};

} // namespace engine
