/*
 * Measures a window of frames from inside the game loop. Delegates on the stage hooks charge the
 * CPU time since the previous stage end to the stage that just finished, and the one on SceneLoads
 * also closes the frame and stores a mark. They share _frame, the index of the running frame, and
 * _lastStageEnd. Figures then works on the differences between neighbouring marks.
 */
#include "bench/stress/FrameRecorder.h"

#include "bench/support/HeapAllocations.h"
#include "engine/loop/Runtime.h"
#include "game/autoplay/Autoplayer.h"

#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace bench {
namespace {

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// STRESS_TRACE_FRAME=N calls these around frame N, for a debugger to stop at and break on the
// allocations in between (bench/stress/README.md, "Finding allocations").
[[gnu::noinline]] void TraceFrameBegins() { asm volatile(""); }
[[gnu::noinline]] void TraceFrameEnds() { asm volatile(""); }

// The environment is read once; when the variable is unset, -1 matches no frame, since _frame
// starts at 0.
int TracedFrame() {
    static const int frame =
        std::getenv("STRESS_TRACE_FRAME") ? std::atoi(std::getenv("STRESS_TRACE_FRAME")) : -1;
    return frame;
}

} // namespace

FrameRecorder::FrameRecorder(int firstMeasured, int measured)
    : _firstMeasured(firstMeasured), _measured(measured) {
    // n frames need n + 1 marks; reserving them keeps push_back from allocating inside the window
    // and adding to the counts.
    _marks.reserve(std::size_t(measured) + 1);
}

void FrameRecorder::Started() {
    game::autoplay::Autoplayer::Create();
    for (int s = 0; s < engine::kFrameStageCount; ++s) {
        const auto stage = engine::FrameStage(s);
        if (stage == engine::FrameStage::SceneLoads)
            _stageEnds[std::size_t(s)] = engine::Delegate<void()>([this] { FrameEnded(); });
        else
            _stageEnds[std::size_t(s)] =
                engine::Delegate<void()>([this, stage] { StageEnded(stage); });
    }
    SubscribeLast();
}

void FrameRecorder::SubscribeLast() {
    engine::FrameLoop& loop = engine::Runtime::Current().loop();
    for (int s = 0; s < engine::kFrameStageCount; ++s) {
        loop.Hook(engine::FrameStage(s)).Remove(_stageEnds[std::size_t(s)]);
        loop.Hook(engine::FrameStage(s)).Add(_stageEnds[std::size_t(s)]);
    }
}

bool FrameRecorder::Measuring() const {
    return _frame >= _firstMeasured && _frame < _firstMeasured + _measured;
}

void FrameRecorder::StageEnded(engine::FrameStage stage) {
    if (!Measuring()) return;
    const double now = ThreadCpuSeconds();
    _stageSeconds[std::size_t(stage)] += now - _lastStageEnd;
    _lastStageEnd = now;
}

void FrameRecorder::FrameEnded() {
    // Must run before ++_frame, so that the last stage is charged to the frame that is ending.
    StageEnded(engine::FrameStage::SceneLoads);
    if (_frame == TracedFrame()) TraceFrameEnds();
    ++_frame;
    if (_frame == TracedFrame()) TraceFrameBegins();
    // The mark at the end of the frame before the first measured one opens the window.
    if (_frame == _firstMeasured - 1) SubscribeLast();
    // With a first frame of 240 and 600 measured, marks are taken while _frame goes from 240 to
    // 840: 601 in all.
    if (_frame < _firstMeasured || _frame > _firstMeasured + _measured) return;
    if (_frame == _firstMeasured) CALLGRIND_START_INSTRUMENTATION;
    const double now = ThreadCpuSeconds();
    // Restarting the stage clock here keeps the bookkeeping since StageEnded out of the next
    // frame's first stage.
    _lastStageEnd = now;
    _marks.push_back({now, std::chrono::steady_clock::now(), HeapAllocations()});
    if (_frame == _firstMeasured + _measured) CALLGRIND_STOP_INSTRUMENTATION;
}

FrameFigures FrameRecorder::Figures() const {
    FrameFigures figures;
    if (_marks.size() < std::size_t(_measured) + 1) return figures;
    std::vector<std::int64_t> allocations;
    for (std::size_t i = 1; i < _marks.size(); ++i) {
        const double seconds = _marks[i].cpuSeconds - _marks[i - 1].cpuSeconds;
        figures.meanSeconds += seconds;
        figures.meanWallSeconds +=
            std::chrono::duration<double>(_marks[i].time - _marks[i - 1].time).count();
        if (seconds > figures.worstSeconds) {
            figures.worstSeconds = seconds;
            // Mark i closes frame _firstMeasured + i - 1: with a window starting at 240, i = 1 is
            // frame 240.
            figures.worstFrame = _firstMeasured + int(i) - 1;
        }
        allocations.push_back(_marks[i].allocations - _marks[i - 1].allocations);
        if (allocations.back() != 0) ++figures.framesWithAllocations;
    }
    figures.meanSeconds /= _measured;
    figures.meanWallSeconds /= _measured;
    figures.allocationsPerFrame =
        double(_marks.back().allocations - _marks.front().allocations) / _measured;
    // Only the middle element has to land in place; for 600 frames that is index 300, the upper of
    // the two middle values. _measured must be at least 1.
    std::nth_element(allocations.begin(), allocations.begin() + _measured / 2, allocations.end());
    figures.medianAllocations = allocations[std::size_t(_measured / 2)];
    for (std::size_t s = 0; s < figures.stageSeconds.size(); ++s)
        figures.stageSeconds[s] = _stageSeconds[s] / _measured;
    return figures;
}

} // namespace bench
