#pragma once
// The engine of UpdateType::Segmented: spreads its tweens over segments of segmentSize and steps
// one segment per frame, with the game time since that segment's previous step, so that many
// long, coarse tweens cost at most one segment a frame. A segment whose last tween finished is
// removed at once; the next one moves into its place and is stepped the next frame.
#include "korvane/Tweening/TweenEngineComponent.h"

#include <memory>
#include <vector>

namespace korvane::Tweening {

class SegmentedEngine final : public TweenEngineComponent {
public:
    class Segment {
    public:
        int maxCapacity = 0;
        // Game time in seconds at which the segment was last stepped; double, because the
        // difference of two float game times is 0 for short frames late in a run.
        double lastUpdatedTime = 0;
        std::vector<ITween*> tweens;

        int Count() const { return static_cast<int>(tweens.size()); }
        bool Empty() const { return Count() <= 0; }
        bool Filled() const { return Count() >= maxCapacity; }
    };

    UpdateType updateType() const override { return UpdateType::Segmented; }
    engine::FrameStage Stage() const override { return engine::FrameStage::Update; }
    int RunningCount() const override;
    int MaxCount() const override { return segmentSize * maxCapacity; }
    // capacity is the most segments; the segment size comes from the "Tweening" settings.
    void Init(int capacity) override;
    void Push(ITween& tween) override;
    void StopAll(bool invokeCallbacks) override;
    void Step() override;

    int segmentSize = 0;
    int maxCapacity = 0;
    int currentSegmentIndex = 0;
    // Segments live behind pointers so that a push from a callback, which may add a segment,
    // never moves the one being stepped.
    std::vector<std::unique_ptr<Segment>> segments;

protected:
    void ReleaseAll() override;

private:
    void StepSegment(Segment& segment, double now);
    void RemoveSegment(std::size_t index);

    // Removed segments, kept for reuse so that segment churn does not allocate.
    std::vector<std::unique_ptr<Segment>> _spareSegments;
};

} // namespace korvane::Tweening
