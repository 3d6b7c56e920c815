#pragma once
// The drag surface the player steers with: an interface object that takes the pointer's drags
// and turns their movement in screen pixels into steering amounts. The first drag or release
// on it raises the level start, once per touchpad.
#include "engine/scene/Component.h"
#include "engine/ui/canvas/EventHandlers.h"
#include "korvane/MVVM/Event.h"

namespace game {

class Touchpad final : public engine::Component,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler,
                       public engine::ui::IDragHandler {
public:
    // Screen pixels to steering units before the sensitivity.
    static constexpr float kPixelScale = 0.0061f;

    float sensitivity = 20;
    float _horizontalValue = 0;
    float _vertivalValue = 0;
    float _previousHorizontalValue = 0;
    float _previousVerticalValue = 0;
    bool _levelStarted = false;
    korvane::MVVM::Event<> _onLevelStarted;

    // The last drag's amount if it differs from what the previous reading returned, else 0: a
    // drag is delivered once, and a frame without a new drag reads 0. Two drags of exactly the
    // same movement in a row therefore read as one.
    float GetHorizontal();
    float GetVertical();

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    void Reflect(engine::Reflector& r) override;

private:
    void StartLevelOnce();
};

} // namespace game
