/*
 * Ties each entry's response to the event assets its references name, for as long as the component
 * is enabled. OnEnable subscribes the entries and OnDisable undoes it, with _subscribed carrying
 * the list of assets from one to the other.
 */
#include "korvane/MVVM/EventsHub.h"

#include "engine/core/Log.h"
#include "korvane/KorvaneRegistration.h"

#include <fmt/format.h>

namespace korvane::MVVM {

void EventsHub::Entry::Subscribe(const engine::Object* context) {
    for (std::size_t i = 0; i < events.size(); ++i) {
        DataModelEvent<>* asset = events[i].Asset();
        if (!asset) {
            engine::Log::Error(
                fmt::format("EventsHub: event {0} of an entry has no event assigned", i), context);
            continue;
        }
        asset->Invoked().Add(engine::Bind(this, &Entry::Raise));
        _subscribed.emplace_back(asset);
    }
}

void EventsHub::Entry::Unsubscribe() {
    // Remove gets the same object and method pair that Subscribe bound, since that is what
    // identifies the subscription; a recorded reference that is now empty is skipped.
    for (auto& asset : _subscribed)
        if (asset) asset->Invoked().Remove(engine::Bind(this, &Entry::Raise));
    _subscribed.clear();
}

void EventsHub::Entry::Reflect(engine::Reflector& r) {
    r.Field("events", events);
    r.Field("response", response);
}

void EventsHub::OnEnable() {
    for (Entry& entry : _entries) entry.Subscribe(this);
}

void EventsHub::OnDisable() {
    for (Entry& entry : _entries) entry.Unsubscribe();
}

void EventsHub::Reflect(engine::Reflector& r) { r.Field("_entries", _entries); }

} // namespace korvane::MVVM

KORVANE_REGISTER_TYPE(korvane::MVVM::EventsHub, engine::Component, MVVM);
