#pragma once
// What the immediate-mode layer knows of the primary pointer in one run: where it went down and,
// on the frame it comes up, where. A button clicks when both lie inside it, so buttons need no
// ids and a button that appears under a held finger doesn't click. Positions are screen pixels
// from the top left, as GUI rects are.
#include "engine/loop/Runtime.h"
#include "engine/math/Rect.h"

#include <optional>

namespace engine {

class GUIPointer final : public RuntimeExtension {
public:
    explicit GUIPointer(Runtime&) {}
    // The current run's, brought up to the current frame.
    static GUIPointer& Current();

    // Held since a press over rect.
    bool HeldOver(const Rect& rect) const;
    // Released this frame over rect after a press over rect.
    bool ClickedOver(const Rect& rect) const;

private:
    void Sync(int frame);

    int _frame = -1;
    std::optional<Vector2> _pressAt;
    std::optional<Vector2> _releaseAt; // on the release frame only
    bool _held = false;
};

} // namespace engine
