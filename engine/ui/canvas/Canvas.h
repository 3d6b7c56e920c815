#pragma once
// The root of a screen-space interface: it fits its rectangle to the screen (scaled by a
// CanvasScaler on the same object), lays out its tree every frame and draws its graphics into the
// frame's 2D list in hierarchy order, under the camera passes. Canvases draw by sortingOrder
// (higher on top). A canvas inside another one is part of that one's tree. In ScreenSpaceCamera
// mode the interface is laid out and drawn the same way; its camera is what pointer events report
// as their press camera and what conversions into the interface use.
//   { "type": "Canvas", "sortingOrder": 0 }, { "type": "CanvasScaler" }
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {
class DrawList2D;
}

namespace engine::ui {

class Graphic;
struct CanvasPartsWalk;

class Canvas final : public Component {
public:
    // Content stores these numbers (enumerations are written as numbers): never renumber.
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

    // A graphic as the last Refresh saw it.
    struct Element {
        Graphic* graphic = nullptr;
        Rect rect;       // screen pixels, origin bottom-left
        float alpha = 1; // the groups' opacity above it
        float scale = 1; // screen pixels per canvas unit
        bool blocksRaycasts = true;
    };

    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    Camera* worldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }
    float planeDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance) { _planeDistance = distance; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Screen pixels per canvas unit, as last fitted to the screen.
    float scaleFactor() const { return _scaleFactor; }
    // No canvas above it (enabled or not). Looked up again only after the hierarchy changed, a
    // canvas was made, or the canvas found above is being destroyed.
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // The camera pointer events on this canvas report: its camera in ScreenSpaceCamera mode, else
    // nullptr.
    Camera* eventCamera() const;

    // Places the canvas over the whole screen at the scaler's scale.
    void FitToScreen();
    // Fits to the screen, lays out the tree (parents first) and collects its graphics. The drawing
    // pass and the event system call it; calling it again is harmless.
    void Refresh();
    // The graphics in draw order, as of the last Refresh (their pointers are valid until objects
    // are destroyed; refresh first in a later frame).
    std::span<const Element> elements() const { return _elements; }
    void Draw(DrawList2D& list) const;
    // Refreshes, then finds the topmost graphic under a screen point that takes the pointer;
    // nullptr if none. Valid until the tree changes.
    const Element* Raycast(Vector2 screenPoint);

    Canvas();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    bool FindIfRoot() const;
    void Collect(GameObject& object, float alpha, bool blocksRaycasts, CanvasPartsWalk& parts);

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = 100;
    int _sortingOrder = 0;
    float _scaleFactor = 1;
    std::vector<Element> _elements;
    // The last answer of isRootCanvas and what it depended on.
    mutable bool _rootKnown = false;
    mutable bool _root = true;
    mutable Ref<Canvas> _canvasAbove;
    mutable std::uint64_t _rootHierarchyVersion = 0;
    mutable std::uint64_t _rootCanvasesVersion = 0;
};

} // namespace engine::ui
