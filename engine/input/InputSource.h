#pragma once
// Something that produces input events: the window's event pump, a scripted timeline. The input
// system polls every source once per frame, in the order they were added.
#include "engine/input/InputEvent.h"

#include <vector>

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends the events of this frame (frame numbers as Time::frameCount(), 1 for the first).
    virtual void Poll(int frame, std::vector<InputEvent>& out) = 0;
};

} // namespace engine
