#pragma once
// Raises a timeline's events as the tween's progress passes their times, each once per
// activation; events passed in one step are raised from the last defined to the first.
#include "korvane/Tweening/Timeline.h"
#include "korvane/Tweening/TweenModule.h"

#include <memory>
#include <vector>

namespace korvane::Tweening {

class TimelineModule final : public TweenModule<TimelineModule> {
public:
    TimelineModule();

    static PooledModule<TimelineModule> Get(std::vector<EventDefinition> timelineEvents);
    static PooledModule<TimelineModule> Get(std::shared_ptr<Timeline> timeline);

    bool RelativeValues() const override { return false; }
    void OnUpdate(float tweenProgress) override;
    void CopyValuesTo(TimelineModule& to) const override;
    void Reflect(engine::Reflector& r) override;

    const Timeline& GetTimeline() const { return *_timeline; }

protected:
    void Activate() override;

private:
    // Never null.
    std::shared_ptr<Timeline> _timeline;
    // Points into _timeline, which the module keeps alive.
    std::vector<const EventDefinition*> _eventsQueue;
};

} // namespace korvane::Tweening
