/*
 * Draws and presents the frames of a run through a replaceable back end. The Render stage opens
 * the frame, works out one lighting for all cameras, sorts the cameras by depth and sends one pass
 * for each, gathering and batching its draws into buffers that the next camera reuses. The
 * EndOfFrame stage adds the 2D overlay, takes due captures and closes the frame. _frameOpen ties
 * the two stages together, so that each EndFrame follows a BeginFrame on the same back end.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/geometry/Mesh.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A camera whose clear leaves nothing of the passes before it on screen.
bool ClearsWholeScreen(const Camera& camera, int width, int height) {
    // Any other clear mode may leave earlier colour visible, so such a camera hides nothing.
    if (camera.clearFlags() != CameraClearFlags::SolidColor &&
        camera.clearFlags() != CameraClearFlags::Skybox)
        return false;
    // The back end rounds the rectangle to whole pixels.
    const Rect pixels = camera.pixelRect();
    // On a 1920 wide screen a rectangle from x 0.4 to 1919.6 rounds to 0 and 1920 and so counts as
    // covering the full width.
    return std::lround(pixels.x) <= 0 && std::lround(pixels.y) <= 0 &&
           std::lround(pixels.x + pixels.width) >= width &&
           std::lround(pixels.y + pixels.height) >= height;
}

} // namespace

// Starts with the null back end, so _backend is never null. The hooks capture this and run both
// halves of the frame.
RenderSystem::RenderSystem(Runtime& runtime)
    : _runtime(runtime), _backend(std::make_unique<NullRenderBackend>()), _defaultMaterial("Lit") {
    _defaultMaterial.SetName("Default-Material");
    _draws.reserve(256);
    _batches.reserve(64);
    runtime.loop().Hook(FrameStage::Render).Add([this] { RenderFrame(); });
    runtime.loop().Hook(FrameStage::EndOfFrame).Add([this] { PresentFrame(); });
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Current() { return Runtime::Current().Extension<RenderSystem>(); }

RenderSystem* RenderSystem::CurrentOrNull() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->ExtensionOrNull<RenderSystem>() : nullptr;
}

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // The new back end has had no BeginFrame, so PresentFrame must not draw to it or end a frame
    // on it. Captures that are due wait for the next frame.
    _frameOpen = false;
    _backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::CaptureFrame(int frame, std::filesystem::path file) {
    _captures.push_back({frame, std::move(file), std::nullopt});
}

const std::optional<std::string>& RenderSystem::captureResult() const {
    // Static because the method returns a reference. A reference to a real result can dangle once
    // CaptureFrame grows the list.
    static const std::optional<std::string> none;
    return _captures.empty() ? none : _captures.back().result;
}

// Gives every pending capture a reason for failing, so none is left without a result when the run
// ends.
void RenderSystem::Shutdown() {
    for (FrameCapture& capture : _captures)
        if (!capture.result)
            capture.result = "the run ended at frame " +
                             std::to_string(_runtime.clock().frameCount()) + ", before frame " +
                             std::to_string(capture.frame) + " was drawn";
}

// Refills _draws for one camera. The items hold pointers and spans into meshes and renderers, so
// they must be used before any of those change.
void RenderSystem::CollectDraws(const Camera& camera) {
    _draws.clear();
    for (Renderer* renderer : _renderers.InHierarchyOrder()) {
        // The mask has one bit per layer: layer 5 is seen when bit 32 is set.
        if ((camera.cullingMask() & (1 << renderer->gameObject().layer())) == 0) continue;
        const Mesh* mesh = renderer->DrawnMeshFor(camera);
        if (!mesh) continue;
        const Matrix4x4 model = renderer->DrawMatrix(camera);
        const std::span<const Color> colours = renderer->DrawnColors();
        const bool transparent = renderer->DrawsTransparent();
        const bool useUV = UVFits(*mesh, *renderer);
        // Slot i draws sub-mesh i; slots beyond the last sub-mesh draw it again (one more pass),
        // and sub-meshes beyond the slots are not drawn (the content checks refuse those).
        // Without materials every sub-mesh draws with the default material.
        const int subMeshes = mesh->subMeshCount();
        // With 3 materials on 2 sub-meshes, slots 0, 1 and 2 draw sub-meshes 0, 1 and 1.
        const int slots = renderer->materialCount() > 0 ? renderer->materialCount() : subMeshes;
        for (int slot = 0; slot < slots; ++slot) {
            const Material* material = renderer->MaterialAt(slot);
            const SubMeshDescriptor subMesh = mesh->GetSubMesh(std::min(slot, subMeshes - 1));
            if (subMesh.indexCount == 0) continue;
            // Vertex colours whose count differs from the vertex count are dropped, and the item
            // draws white.
            _draws.push_back(
                {mesh, material ? material : &_defaultMaterial, renderer->BlockAt(slot), model,
                 colours.size() == mesh->vertices().size() ? colours : std::span<const Color>(),
                 transparent, useUV, renderer->DrawnBlendMode(), subMesh.indexStart,
                 subMesh.indexCount});
        }
    }
}

bool RenderSystem::UVFits(const Mesh& mesh, const Renderer& renderer) {
    const std::size_t uv = mesh.uv().size(), vertices = mesh.vertices().size();
    if (uv == 0 || uv == vertices) return true;
    // Once per mesh and version: the mesh is drawn every frame.
    auto [warned, first] = _uvWarnings.try_emplace(mesh.GetInstanceID(), mesh.version());
    // first is true when the mesh had no entry yet. A mesh warned about at version 3 stays quiet
    // until its version changes, then warns again if the counts still differ; the result is false
    // either way.
    if (first || warned->second != mesh.version()) {
        warned->second = mesh.version();
        Log::Warning("The mesh \"" + mesh.name() + "\" of " + renderer.gameObject().name() +
                         " has " + std::to_string(uv) + " texture coordinates for " +
                         std::to_string(vertices) +
                         " vertices; it is drawn without texture coordinates.",
                     &renderer);
    }
    return false;
}

void RenderSystem::RenderFrame() {
    if (_frameOpen)
        _backend->EndFrame(); // drawn twice in one frame (a test calling in): keep pairs
    const int width = Screen::width(), height = Screen::height();
    _backend->BeginFrame(width, height);
    _frameOpen = true;
    _overlay.Clear();

    const Lighting lighting = FrameLighting();

    const std::span<Camera* const> cameras = _cameras.InHierarchyOrder();
    // Sorted in a copy, leaving the registry's own order alone. The strict comparison below keeps
    // cameras of equal depth in hierarchy order.
    _cameraOrder.assign(cameras.begin(), cameras.end());
    // Insertion sort: stable, and unlike std::stable_sort it never takes a buffer (per frame).
    for (std::size_t i = 1; i < _cameraOrder.size(); ++i)
        for (std::size_t j = i; j > 0 && _cameraOrder[j]->depth() < _cameraOrder[j - 1]->depth();
             --j)
            std::swap(_cameraOrder[j], _cameraOrder[j - 1]);
    // The last camera that clears the whole screen's colour hides every pass before it.
    std::size_t firstSeen = 0;
    // The index is tested before it is decremented, so the body sees size - 1 down to 0 and an
    // empty list never enters the loop.
    for (std::size_t i = _cameraOrder.size(); i-- > 0;)
        if (ClearsWholeScreen(*_cameraOrder[i], width, height)) {
            // With four cameras of which 0 and 2 clear the whole screen, this is 2 and passes 0
            // and 1 are marked paintedOver. If none does, it stays 0 and no pass is marked.
            firstSeen = i;
            break;
        }
    for (std::size_t i = 0; i < _cameraOrder.size(); ++i) {
        Camera* camera = _cameraOrder[i];
        if (_backend->TakesDrawItems())
            CollectDraws(*camera);
        else
            _draws.clear();
        CameraPass pass;
        pass.view = camera->worldToCameraMatrix();
        pass.projection = camera->projectionMatrix();
        pass.position = camera->transform().position();
        pass.nearClip = camera->nearClipPlane();
        pass.farClip = camera->farClipPlane();
        // Must run after CollectDraws and before DrawPass, since batches are index runs into
        // _draws. The span is taken afterwards because filling _batches can move its storage.
        _batcher.Batch(_draws, pass.position, _batches);
        pass.batches = _batches;
        pass.pixelRect = camera->pixelRect();
        pass.clearFlags = camera->clearFlags();
        pass.background = camera->backgroundColor();
        pass.paintedOver = i < firstSeen;
        _backend->DrawPass(pass, lighting, _draws, _globals);
    }
    drawingOverlay.Invoke(_overlay);
}

// Starts from the defaults, whose intensity of 0 means no directional light, and lets the scene's
// settings and then the sun overwrite their parts.
Lighting RenderSystem::FrameLighting() const {
    Lighting lighting;
    RenderSettings::Apply(lighting);
    if (const Light* sun = Light::Sun()) {
        lighting.direction = sun->transform().forward();
        lighting.color = sun->color();
        lighting.intensity = sun->intensity();
        // Shadow strength stays at its default 0 unless the sun both casts shadows and gives
        // light.
        if (sun->shadows() != LightShadows::None && sun->intensity() > 0) {
            lighting.shadowStrength = std::clamp(sun->shadowStrength(), 0.0f, 1.0f);
            lighting.shadowSoftness = sun->shadows() == LightShadows::Soft ? 2.0f : 0.0f;
        }
    }
    return lighting;
}

// The order matters: the overlay is drawn before the captures so that pictures include it, and the
// pixels are read before EndFrame presents the frame.
void RenderSystem::PresentFrame() {
    if (!_frameOpen) return;
    if (!_overlay.empty()) _backend->DrawOverlay(_overlay);
    // Compares with >= so that a late request is still met: asked for frame 10 during frame 12, it
    // takes frame 12.
    for (FrameCapture& capture : _captures)
        if (!capture.result && int(_runtime.clock().frameCount()) >= capture.frame)
            Capture(capture);
    _backend->EndFrame();
    _frameOpen = false;
}

// Sets a result on success and on failure alike, so PresentFrame does not try the same capture
// again next frame.
void RenderSystem::Capture(FrameCapture& capture) {
    Image image;
    if (!_backend->ReadPixels(image)) {
        capture.result =
            "the " + std::string(_backend->name()) + " renderer has no pixels to capture";
        return;
    }
    // A failed write becomes the capture's result instead of leaving PresentFrame before its
    // EndFrame.
    try {
        WritePng(capture.file, image);
        capture.result = "";
        Log::Info("Wrote frame " + std::to_string(capture.frame) + " to " + capture.file.string());
    } catch (const std::exception& error) {
        capture.result = error.what();
    }
}

} // namespace engine
