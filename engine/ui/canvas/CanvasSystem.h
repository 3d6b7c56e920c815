#pragma once
// The canvases of one run: the enabled ones in drawing order, and the pass that draws them into
// the frame's 2D list when the render system asks for retained 2D.
#include "engine/core/Event.h"
#include "engine/loop/Runtime.h"

#include <span>
#include <vector>

namespace engine {
class DrawList2D;
}

namespace engine::ui {

class Canvas;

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

    void Shutdown() override;

private:
    std::vector<Canvas*> _canvases; // in enabling order
    std::vector<Canvas*> _roots;
    Connection _drawing;
};

} // namespace engine::ui
