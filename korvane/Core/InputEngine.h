#pragma once
// Samples Input once a frame, at the end of it (after every Update, LateUpdate and OnGUI), from
// the frame after the one it was made in. So everything that reads Input during a frame sees
// one picture, the previous frame's: `pointerPressedLastFrame` is false throughout the frame in
// which the pointer goes down, and `pointerDelta` is the last frame's movement. It lives on the
// object "input", which Input makes on first use.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace korvane::Core {

class InputEngine final : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "input";

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SampleAfterFirstFrame() const;

    engine::Connection _sampling;
    int _madeInFrame = 0;
};

} // namespace korvane::Core
