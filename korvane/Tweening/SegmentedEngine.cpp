/*
 * Shares tweens out over segments and advances one segment per Step. Push places a tween in the
 * first segment with room, adding a segment when none has any. Step picks the current segment,
 * StepSegment updates its tweens and disposes of the finished ones, and an emptied segment goes to
 * the spare list for Push to reuse. Each segment's lastUpdatedTime carries the time between its
 * turns, so Init must set the sizes before the first Push.
 */
#include "korvane/Tweening/SegmentedEngine.h"

#include "engine/core/ExceptionLog.h"
#include "engine/loop/Time.h"
#include "korvane/Tweening/TweenEngines.h"
#include "korvane/Tweening/TweeningProjectSettings.h"
#include "korvane/Tweening/TweeningUtil.h"

#include <algorithm>

namespace korvane::Tweening {

void SegmentedEngine::Init(int capacity) {
    maxCapacity = capacity;
    segments.clear();
    segmentSize = TweenEngines::Settings().SegmentSize();
    currentSegmentIndex = 0;
}

int SegmentedEngine::RunningCount() const {
    int count = 0;
    for (const auto& segment : segments) count += segment->Count();
    return count;
}

void SegmentedEngine::Push(ITween& tween) {
    Segment* target = nullptr;
    for (auto& segment : segments)
        if (!segment->Filled()) {
            target = segment.get();
            break;
        }
    if (!target) {
        // Refused only when no segment has room: with 4 segments of 50, the 201st concurrent tween
        // is disposed of.
        if (static_cast<int>(segments.size()) >= maxCapacity) {
            TweeningUtil::Log("SegmentedEngine: segements capacity exceeded!",
                              engine::LogType::Error);
            // Nothing will ever step or own the tween: release it now.
            tween.Dispose();
            return;
        }
        std::unique_ptr<Segment> created;
        if (!_spareSegments.empty()) {
            created = std::move(_spareSegments.back());
            _spareSegments.pop_back();
        } else {
            created = std::make_unique<Segment>();
            // A negative size would become a huge unsigned count, hence the floor of 0.
            created->tweens.reserve(static_cast<std::size_t>(std::max(segmentSize, 0)));
        }
        // Set on spares too, as the segment size may have changed since they were created.
        created->maxCapacity = segmentSize;
        created->tweens.clear();
        target = created.get();
        segments.push_back(std::move(created));
    }
    // Starts the clock at the first tween. Otherwise a new segment, whose time is 0, would get a
    // first delta equal to the whole game time.
    if (target->Empty()) target->lastUpdatedTime = engine::Time::timeAsDouble();
    // The segment's turn may be several frames away, so the tween gets a zero-length update at
    // once.
    tween.Update(0, 0);
    target->tweens.push_back(&tween);
}

void SegmentedEngine::Step() {
    if (segments.empty()) return;
    // After the last segment is removed the index can equal the size, so it is brought back into
    // range before use.
    currentSegmentIndex = std::clamp(currentSegmentIndex, 0, static_cast<int>(segments.size()) - 1);
    Segment& current = *segments[static_cast<std::size_t>(currentSegmentIndex)];
    StepSegment(current, engine::Time::timeAsDouble());
    if (current.Empty()) {
        // The index stays put, because the following segment slides into this slot.
        RemoveSegment(static_cast<std::size_t>(currentSegmentIndex));
    } else if (++currentSegmentIndex >= static_cast<int>(segments.size())) {
        currentSegmentIndex = 0;
    }
}

void SegmentedEngine::StepSegment(Segment& segment, double now) {
    // Walks backwards so that erasing does not shift tweens still to be visited, and tweens pushed
    // by a callback wait for the next turn.
    for (std::size_t i = segment.tweens.size(); i-- > 0;) {
        ITween& tween = *segment.tweens[i];
        bool finished = false;
        if (tween.Stopped() || !tween.Pushed()) {
            finished = true;
        } else if (!tween.Paused()) {
            const float delta = static_cast<float>(now - segment.lastUpdatedTime);
            try {
                tween.Update(delta, delta);
                finished = tween.IsCompleted();
            } catch (...) {
                // A tween that throws is logged and dropped, and the rest of the segment is still
                // stepped.
                engine::LogCurrentException(this);
                finished = true;
            }
        }
        if (finished) {
            segment.tweens.erase(segment.tweens.begin() + static_cast<std::ptrdiff_t>(i));
            // Stopped tweens are released here too: nothing else would ever give them back.
            tween.Dispose();
        }
    }
    segment.lastUpdatedTime = now;
}

void SegmentedEngine::RemoveSegment(std::size_t index) {
    _spareSegments.push_back(std::move(segments[index]));
    segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(index));
}

void SegmentedEngine::StopAll(bool invokeCallbacks) {
    const double now = engine::Time::timeAsDouble();
    for (std::size_t s = 0; s < segments.size(); ++s) {
        Segment& segment = *segments[s];
        // The count is taken first, so tweens that callbacks append to this segment are not
        // stopped by this loop.
        const std::size_t count = segment.tweens.size();
        for (std::size_t i = 0; i < count && i < segment.tweens.size(); ++i)
            segment.tweens[i]->Stop(invokeCallbacks);
        // Clears out the stopped tweens; segments left empty stay listed until Step reaches them.
        StepSegment(segment, now);
    }
}

// Disposes of the tweens directly, without calling Stop on them.
void SegmentedEngine::ReleaseAll() {
    for (auto& segment : segments) {
        for (ITween* tween : segment->tweens) tween->Dispose();
        segment->tweens.clear();
    }
    segments.clear();
}

} // namespace korvane::Tweening
