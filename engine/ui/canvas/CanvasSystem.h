#pragma once
// The canvases of one run: the enabled ones in drawing order, and the pass that draws them into
// the frame's 2D list when the render system asks for retained 2D. It also keeps the enabled
// graphics, groups and layout groups (they join from OnEnable and leave from OnDisable), so a
// canvas walking its tree reads them object by object and never tests a component's type.
#include "engine/core/Event.h"
#include "engine/loop/Runtime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/canvas/HierarchyCursor.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {
class DrawList2D;
}

namespace engine::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;

// What a canvas reads while it walks its tree, from its own object on.
struct CanvasPartsWalk {
    HierarchyCursor<CanvasGroup> groups;
    HierarchyCursor<LayoutGroup> layouts;
    HierarchyCursor<Graphic> graphics;
};

class CanvasSystem final : public RuntimeExtension {
public:
    explicit CanvasSystem(Runtime& runtime);
    // The current run's (made on first use); throws InvalidOperationException with no run.
    static CanvasSystem& Current();
    static CanvasSystem* CurrentOrNull();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    // Enabled root canvases, lowest sortingOrder first (ties: the order they were enabled in).
    // Valid until a canvas is enabled or disabled.
    std::span<Canvas* const> rootCanvases();
    void Draw(DrawList2D& list);

    void Add(Graphic& graphic) { _graphics.Add(graphic); }
    void Remove(Graphic& graphic) { _graphics.Remove(graphic); }
    void Add(CanvasGroup& group) { _groups.Add(group); }
    void Remove(CanvasGroup& group) { _groups.Remove(group); }
    void Add(LayoutGroup& layout) { _layouts.Add(layout); }
    void Remove(LayoutGroup& layout) { _layouts.Remove(layout); }
    // Valid until one of them is enabled or disabled or the hierarchy changes.
    CanvasPartsWalk WalkFrom(const GameObject& object);
    // The enabled groups on one object, in component order; valid as WalkFrom's.
    std::span<CanvasGroup* const> GroupsOn(const GameObject& object);

    // Changes whenever a Canvas component is made or attached. Whether a canvas has another above
    // it changes only then or when the hierarchy does (a disabled canvas counts too, so enabling
    // sends no signal that would do).
    std::uint64_t canvasesVersion() const { return _canvasesVersion; }
    void NoteCanvasMade() { ++_canvasesVersion; }

    void Shutdown() override;

private:
    std::vector<Canvas*> _canvases; // in enabling order
    std::vector<Canvas*> _roots;
    ComponentRegistry<Graphic> _graphics;
    ComponentRegistry<CanvasGroup> _groups;
    ComponentRegistry<LayoutGroup> _layouts;
    std::uint64_t _canvasesVersion = 1;
    Connection _drawing;
};

} // namespace engine::ui
