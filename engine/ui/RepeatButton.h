#pragma once
// A button that acts while it is held: first delay milliseconds after the press, then every
// interval milliseconds, as long as the pointer stays over it. Driven by the panel's clock, so it
// fires from Panel::Update.
#include "engine/ui/TextElement.h"

#include <functional>

namespace engine {

class RepeatButton : public TextElement {
public:
    RepeatButton() = default;
    RepeatButton(std::function<void()> action, long delay, long interval);

    // A non-positive interval fires once per panel update while held.
    void SetAction(std::function<void()> action, long delay, long interval);
    long delay() const { return _delay; }
    long interval() const { return _interval; }
    bool IsPressed() const { return _pressed; }

protected:
    bool IsClickable() const override { return true; }
    void OnPress() override;
    void OnRelease() override { _pressed = false; }
    void OnTick(double time) override;

private:
    std::function<void()> _action;
    long _delay = 0;
    long _interval = 0;
    bool _pressed = false;
    double _nextTime = 0;
};

} // namespace engine
