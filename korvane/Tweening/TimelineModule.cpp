/*
 * Holds pointers to the events not yet raised, filled at activation and drained as the tween's
 * progress reaches their times. The events live in a timeline that copies of a module share, while
 * each copy keeps its own queue. Updates before an activation raise nothing.
 */
#include "korvane/Tweening/TimelineModule.h"

#include "engine/core/Exception.h"
#include "engine/reflect/Reflector.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::Tweening {

TimelineModule::TimelineModule() : _timeline(std::make_shared<Timeline>()) {}

PooledModule<TimelineModule> TimelineModule::Get(std::vector<EventDefinition> timelineEvents) {
    auto timeline = std::make_shared<Timeline>();
    timeline->_events = std::move(timelineEvents);
    return Get(std::move(timeline));
}

PooledModule<TimelineModule> TimelineModule::Get(std::shared_ptr<Timeline> timeline) {
    if (!timeline)
        throw engine::ArgumentNullException("TimelineModule needs a timeline", "timeline");
    PooledModule<TimelineModule> module = GetInstance();
    module->_timeline = std::move(timeline);
    return module;
}

void TimelineModule::Activate() {
    _eventsQueue.clear();
    for (const EventDefinition& definition : _timeline->_events)
        _eventsQueue.push_back(&definition);
}

void TimelineModule::OnUpdate(float tweenProgress) {
    // Walking backwards, an erase shifts only entries already visited. With times 0.2, 0.5 and 0.9
    // and progress 0.6, 0.5 is raised, then 0.2, and 0.9 stays queued.
    for (std::size_t i = _eventsQueue.size(); i-- > 0;) {
        const EventDefinition* definition = _eventsQueue[i];
        if (tweenProgress < definition->time) continue;
        _eventsQueue.erase(_eventsQueue.begin() + std::ptrdiff_t(i));
        definition->response.Invoke();
        // A listener may stop the tween, which releases the module and empties the queue.
        if (i > _eventsQueue.size()) i = _eventsQueue.size();
    }
}

void TimelineModule::CopyValuesTo(TimelineModule& to) const {
    to._timeline = _timeline;
    // The old pointers lead into the timeline just replaced; Activate refills the queue from the
    // new one.
    to._eventsQueue.clear();
}

void TimelineModule::Reflect(engine::Reflector& r) { r.Field("_timeline", *_timeline); }

} // namespace korvane::Tweening

KORVANE_REGISTER_TYPE(korvane::Tweening::TimelineModule, korvane::Tweening::ITweenModule, Tweening);
