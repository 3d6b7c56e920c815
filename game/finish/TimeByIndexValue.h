#pragma once
// A time that moves from startDuration to endDuration as an index goes from 0 to maxIndex and
// stays at endDuration after it: the finish launches its batteries ever closer together.
#include <cstdint>

namespace engine {
class Reflector;
}

namespace game {

struct TimeByIndexValue {
    std::int32_t maxIndex = 0;
    float startDuration = 0;
    float endDuration = 0;

    // A maxIndex of 0 or less has no way from start to end: every index is past it.
    float GetDuration(int index) const;

    void Reflect(engine::Reflector& r);
};

} // namespace game
