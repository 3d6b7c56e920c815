#pragma once
// A player extension that has the autoplayer play and records, at the end of every frame (the
// last subscriber of the last stage), the time and the heap allocation count, so that a frame is
// the span between two ends: every stage, the clock and the loop itself. Times are the thread's
// CPU time: the machine is shared, and wall time counts the moments another process had the core.
#include "engine/app/PlayerExtension.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace bench {

struct FrameFigures {
    double meanSeconds = 0; // CPU time
    double meanWallSeconds = 0;
    double worstSeconds = 0;
    int worstFrame = 0;
    double allocationsPerFrame = 0;
    std::int64_t framesWithAllocations = 0;
};

class FrameRecorder final : public engine::PlayerExtension {
public:
    // Frames [firstMeasured, firstMeasured + measured) are measured; under callgrind only they
    // are instrumented.
    FrameRecorder(int firstMeasured, int measured);

    void Started() override;

    // The measured frames' figures; all zero when the run ended before them.
    FrameFigures Figures() const;

private:
    void FrameEnded();

    struct Mark {
        double cpuSeconds;
        std::chrono::steady_clock::time_point time;
        std::int64_t allocations;
    };
    int _firstMeasured;
    int _measured;
    int _frame = 0;
    std::vector<Mark> _marks;
};

} // namespace bench
