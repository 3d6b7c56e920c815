/*
 * Flattens a tree of scene objects into a draw-ordered list of graphics, then paints and hit-tests
 * from that list. Refresh empties the list, fits a root canvas to the screen and has Collect walk
 * down the tree, settling each object's rectangle, group opacity and layout before its children.
 * Draw reads the list forwards; Raycast refreshes it and reads it backwards, so the graphic
 * painted last is hit first. Whether a canvas is the root is asked on every fit, so that answer is
 * cached against two version counters.
 */
#include "engine/ui/canvas/Canvas.h"

#include "engine/input/Screen.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/canvas/CanvasSystem.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/LayoutGroup.h"
#include "engine/ui/canvas/RectTransform.h"

ENGINE_REGISTER_TYPE(engine::ui::Canvas, engine::Component, "Canvas", "engine.UI.Canvas", "engine");

namespace engine::ui {

Canvas::Canvas() {
    // Before it is attached, so an answer kept by a canvas below cannot outlive its arrival.
    if (CanvasSystem* system = CanvasSystem::CurrentOrNull()) system->NoteCanvasMade();
}

bool Canvas::isRootCanvas() const {
    // Objects inactive in the hierarchy are not searched, and activation sends no signal here, so
    // only an active canvas (whose objects above are all active) keeps its answer.
    if (!gameObject().activeInHierarchy()) return FindIfRoot();
    const std::uint64_t hierarchy = SceneSystem::Current().hierarchyVersion();
    const std::uint64_t canvases = CanvasSystem::Current().canvasesVersion();
    // A "not root" answer rests on the canvas found above. Once that one is gone or being
    // destroyed the answer is out of date, even if neither counter has moved.
    const bool aboveGone = !_root && (!_canvasAbove || _canvasAbove->IsDestroying());
    if (!_rootKnown || aboveGone || hierarchy != _rootHierarchyVersion ||
        canvases != _rootCanvasesVersion) {
        _root = FindIfRoot();
        _rootKnown = true;
        _rootHierarchyVersion = hierarchy;
        _rootCanvasesVersion = canvases;
    }
    return _root;
}

bool Canvas::FindIfRoot() const {
    // Starts at the parent so the canvas cannot find itself. What it finds is kept in _canvasAbove
    // for the check in isRootCanvas.
    const Transform* parent = transform().parent();
    Canvas* above = parent ? parent->gameObject().GetComponentInParent<Canvas>() : nullptr;
    _canvasAbove = above;
    return !above;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    // Does not stop at the first canvas found: each one further up replaces the last, so the
    // outermost wins. With no canvas above, the result is this one.
    for (Transform* at = transform().parent(); at; at = at->parent())
        if (auto* canvas = at->gameObject().GetComponent<Canvas>()) root = canvas;
    return *root;
}

Camera* Canvas::eventCamera() const {
    return _renderMode == RenderMode::ScreenSpaceCamera ? _worldCamera.Get() : nullptr;
}

void Canvas::FitToScreen() {
    // A nested canvas keeps its own rectangle, and its _scaleFactor stays as it was.
    if (!isRootCanvas()) return;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const auto* scaler = GetComponent<CanvasScaler>();
    _scaleFactor = scaler && scaler->isActiveAndEnabled() ? scaler->ScaleFor(screen) : 1.0f;
    RectTransform& rect = RectTransform::Of(gameObject());
    // Written only when different, so an unchanged screen does not mark the tree as moved.
    if (rect.anchorMin() != Vector2(0.5f, 0.5f)) rect.SetAnchorMin({0.5f, 0.5f});
    if (rect.anchorMax() != Vector2(0.5f, 0.5f)) rect.SetAnchorMax({0.5f, 0.5f});
    if (rect.pivot() != Vector2(0.5f, 0.5f)) rect.SetPivot({0.5f, 0.5f});
    // Size and scale cancel out to cover the screen: at 1920 x 1080 with factor 2 the size is 960
    // x 540 units, and the local scale of 2 below brings it back to 1920 x 1080 around the centre
    // (960, 540).
    if (rect.sizeDelta() != screen / _scaleFactor) rect.SetSizeDelta(screen / _scaleFactor);
    const Vector3 centre(screen * 0.5f, 0.0f);
    if (transform().position() != centre) transform().SetPosition(centre);
    if (transform().localScale() != Vector3(_scaleFactor, _scaleFactor, 1))
        transform().SetLocalScale({_scaleFactor, _scaleFactor, 1});
    if (transform().localRotation() != Quaternion(1, 0, 0, 0))
        transform().SetLocalRotation(Quaternion(1, 0, 0, 0));
}

void Canvas::Refresh() {
    // Emptied before the active check, so a disabled canvas has nothing left to draw or hit.
    _elements.clear();
    if (!isActiveAndEnabled()) return;
    FitToScreen();
    CanvasPartsWalk parts = CanvasSystem::Current().WalkFrom(gameObject());
    Collect(gameObject(), 1, true, parts);
}

void Canvas::Collect(GameObject& object, float alpha, bool blocksRaycasts, CanvasPartsWalk& parts) {
    // Returning here skips the whole subtree, not just this object.
    if (!object.activeSelf()) return;
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect) rect->Apply();
    for (CanvasGroup* group : parts.groups.On(object)) {
        if (!group->isActiveAndEnabled()) continue;
        // alpha and blocksRaycasts are by-value parameters, so a group affects this object and
        // those below it but not its siblings. Under an opacity of 0.5, a group of 0.5 gives 0.25,
        // or 0.5 if it ignores its parent groups.
        alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
        blocksRaycasts = group->ignoreParentGroups() ? group->blocksRaycasts()
                                                     : blocksRaycasts && group->blocksRaycasts();
    }
    // Must come before the child loop below, so that the children are visited after they have been
    // arranged.
    for (LayoutGroup* layout : parts.layouts.On(object))
        if (layout->isActiveAndEnabled() && !layout->IsDestroying()) layout->ArrangeChildren();
    const std::span<Graphic* const> graphics = parts.graphics.On(object);
    if (rect && !graphics.empty()) {
        const Rect area = rect->WorldRectNow();
        const float scale = object.transform().lossyScale().y;
        for (Graphic* graphic : graphics) {
            if (!graphic->isActiveAndEnabled() || graphic->IsDestroying()) continue;
            _elements.push_back({graphic, area, alpha, scale, blocksRaycasts});
        }
    }
    Transform& transform = object.transform();
    // This object's graphics are already in the list, so its children paint over them, and later
    // siblings paint over earlier ones.
    for (int i = 0; i < transform.childCount(); ++i)
        Collect(transform.GetChild(i).gameObject(), alpha, blocksRaycasts, parts);
}

void Canvas::Draw(DrawList2D& list) const {
    const float height = float(Screen::height());
    for (const Element& element : _elements) {
        // A fully transparent element is not painted but stays in the list, and the loop in
        // Raycast does not test alpha.
        if (element.alpha <= 0) continue;
        element.graphic->Draw({list, element.rect, height, element.alpha, element.scale});
    }
}

const Canvas::Element* Canvas::Raycast(Vector2 screenPoint) {
    // Laid out afresh, so a handler that just changed the tree (or a destruction since the last
    // frame) never leaves a stale graphic to hit.
    Refresh();
    for (auto it = _elements.rbegin(); it != _elements.rend(); ++it) {
        if (!it->blocksRaycasts || !it->graphic->raycastTarget()) continue;
        // The result points into _elements, so the next Refresh, including the one a further
        // Raycast makes, invalidates it.
        if (it->graphic->Raycast(screenPoint, it->rect)) return &*it;
    }
    return nullptr;
}

void Canvas::Awake() {
    CanvasSystem::Current().NoteCanvasMade();
    RectTransform::Of(gameObject());
    // Clearing a vector keeps its capacity, so up to 64 graphics are collected each frame without
    // allocating.
    _elements.reserve(64);
}

void Canvas::OnEnable() { CanvasSystem::Current().Add(*this); }

void Canvas::OnDisable() {
    // The elements hold plain Graphic pointers, which must not be kept while no Refresh renews
    // them.
    _elements.clear();
    if (CanvasSystem* system = CanvasSystem::CurrentOrNull()) system->Remove(*this);
}

// Only settings are listed; the scale factor, the element list and the cached root answer are
// worked out again at run time.
void Canvas::Reflect(Reflector& r) {
    r.Field("renderMode", _renderMode);
    r.Field("worldCamera", _worldCamera);
    r.Field("planeDistance", _planeDistance);
    r.Field("sortingOrder", _sortingOrder);
}

} // namespace engine::ui
