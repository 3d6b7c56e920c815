#pragma once
// A player extension that has the autoplayer play and records, at the end of every frame (the
// last subscriber of the last stage), the time and the heap allocation count, so that a frame is
// the span between two ends: every stage, the clock and the loop itself. The end of every stage
// is marked too (the last subscriber of each hook), which splits the frame by stage. Times are
// the thread's CPU time: the machine is shared, and wall time counts the moments another process
// had the core.
#include "engine/app/PlayerExtension.h"
#include "engine/core/Delegate.h"
#include "engine/loop/FrameStage.h"

#include <array>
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
    std::int64_t medianAllocations = 0; // of one frame
    std::int64_t framesWithAllocations = 0;
    // Mean CPU seconds per frame spent in each stage (fixed stages summed over the frame's steps).
    std::array<double, engine::kFrameStageCount> stageSeconds{};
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
    // (Again) the last subscriber of every stage: systems made after the start (physics comes
    // with the level's first body) subscribe after the recorder did.
    void SubscribeLast();
    void StageEnded(engine::FrameStage stage);
    void FrameEnded();
    bool Measuring() const;

    struct Mark {
        double cpuSeconds;
        std::chrono::steady_clock::time_point time;
        std::int64_t allocations;
    };
    int _firstMeasured;
    int _measured;
    int _frame = 0;
    std::vector<Mark> _marks;
    std::array<engine::Delegate<void()>, engine::kFrameStageCount> _stageEnds;
    double _lastStageEnd = 0;
    std::array<double, engine::kFrameStageCount> _stageSeconds{};
};

} // namespace bench
