#include "bench/stress/FrameRecorder.h"

#include "bench/support/HeapAllocations.h"
#include "engine/core/Delegate.h"
#include "engine/loop/Runtime.h"
#include "game/autoplay/Autoplayer.h"

#include <valgrind/callgrind.h>

#include <ctime>

namespace bench {
namespace {

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace

FrameRecorder::FrameRecorder(int firstMeasured, int measured)
    : _firstMeasured(firstMeasured), _measured(measured) {
    _marks.reserve(std::size_t(measured) + 1);
}

void FrameRecorder::Started() {
    game::autoplay::Autoplayer::Create();
    engine::Runtime::Current()
        .loop()
        .Hook(engine::FrameStage::SceneLoads)
        .Add(engine::Bind(this, &FrameRecorder::FrameEnded));
}

void FrameRecorder::FrameEnded() {
    ++_frame;
    // The mark at the end of the frame before the first measured one opens the window.
    if (_frame < _firstMeasured - 1 || _frame >= _firstMeasured + _measured) return;
    if (_frame == _firstMeasured - 1) CALLGRIND_START_INSTRUMENTATION;
    _marks.push_back({ThreadCpuSeconds(), std::chrono::steady_clock::now(), HeapAllocations()});
    if (_frame == _firstMeasured + _measured - 1) CALLGRIND_STOP_INSTRUMENTATION;
}

FrameFigures FrameRecorder::Figures() const {
    FrameFigures figures;
    if (_marks.size() < std::size_t(_measured) + 1) return figures;
    for (std::size_t i = 1; i < _marks.size(); ++i) {
        const double seconds = _marks[i].cpuSeconds - _marks[i - 1].cpuSeconds;
        figures.meanSeconds += seconds;
        figures.meanWallSeconds +=
            std::chrono::duration<double>(_marks[i].time - _marks[i - 1].time).count();
        if (seconds > figures.worstSeconds) {
            figures.worstSeconds = seconds;
            figures.worstFrame = _firstMeasured + int(i) - 1;
        }
        if (_marks[i].allocations != _marks[i - 1].allocations) ++figures.framesWithAllocations;
    }
    figures.meanSeconds /= _measured;
    figures.meanWallSeconds /= _measured;
    figures.allocationsPerFrame =
        double(_marks.back().allocations - _marks.front().allocations) / _measured;
    return figures;
}

} // namespace bench
