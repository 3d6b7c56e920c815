/*
 * Keeps the enabled canvases and draws the root ones whenever the render system raises
 * drawingOverlay. The root list is rebuilt from the enabling-order list at each request, so
 * changes of sortingOrder or parent need no notice. Walks over groups, layouts and graphics read
 * the registries in hierarchy order.
 */
#include "engine/ui/canvas/CanvasSystem.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/LayoutGroup.h"

#include <algorithm>

namespace engine::ui {

CanvasSystem::CanvasSystem(Runtime&) {
    _canvases.reserve(8);
    _roots.reserve(8);
    _drawing =
        RenderSystem::Current().drawingOverlay.Connect([this](DrawList2D& list) { Draw(list); });
}

CanvasSystem& CanvasSystem::Current() { return Runtime::Current().Extension<CanvasSystem>(); }

CanvasSystem* CanvasSystem::CurrentOrNull() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->ExtensionOrNull<CanvasSystem>() : nullptr;
}

void CanvasSystem::Add(Canvas& canvas) {
    if (std::ranges::find(_canvases, &canvas) == _canvases.end()) _canvases.push_back(&canvas);
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase(_canvases, &canvas);
    // _roots still holds pointers from the last rootCanvases call, so the canvas has to leave both
    // lists.
    std::erase(_roots, &canvas);
}

std::span<Canvas* const> CanvasSystem::rootCanvases() {
    _roots.clear();
    for (Canvas* canvas : _canvases)
        if (canvas->isRootCanvas()) _roots.push_back(canvas);
    // Insertion sort: stable, and it never takes a buffer (this runs every frame).
    for (std::size_t i = 1; i < _roots.size(); ++i)
        for (std::size_t j = i; j > 0 && _roots[j]->sortingOrder() < _roots[j - 1]->sortingOrder();
             --j)
            std::swap(_roots[j], _roots[j - 1]);
    return _roots;
}

CanvasPartsWalk CanvasSystem::WalkFrom(const GameObject& object) {
    SceneSystem& scenes = SceneSystem::Current();
    return {{_groups.InHierarchyOrder(), object, scenes},
            {_layouts.InHierarchyOrder(), object, scenes},
            {_graphics.InHierarchyOrder(), object, scenes}};
}

std::span<CanvasGroup* const> CanvasSystem::GroupsOn(const GameObject& object) {
    // With no group enabled there is nothing to look up, which spares the frequent callers the
    // cursor.
    if (_groups.empty()) return {};
    return HierarchyCursor<CanvasGroup>(_groups.InHierarchyOrder(), object, SceneSystem::Current())
        .On(object);
}

void CanvasSystem::Draw(DrawList2D& list) {
    for (Canvas* canvas : rootCanvases()) {
        // A canvas is refreshed right before its own drawing, after the canvases below it have
        // drawn.
        canvas->Refresh();
        canvas->Draw(list);
    }
}

// The connected callback captures this, so it must not be called once the system has shut down.
void CanvasSystem::Shutdown() { _drawing.Disconnect(); }

} // namespace engine::ui
