#pragma once
// Runs editor-bound responses when data-model events fire: while enabled, each entry's response
// is raised once per firing of any of its events.
#include "engine/reflect/EventList.h"
#include "engine/scene/Component.h"
#include "korvane/MVVM/AcceptAllEventsAttribute.h"
#include "korvane/MVVM/Event.h"

#include <vector>

namespace korvane::MVVM {

class EventsHub : public engine::Component {
public:
    struct Entry {
        static inline const AcceptAllEventsAttribute EVENTS_ATTRIBUTE{};

        std::vector<Event<>> events;
        engine::EventList<> response;

        // Subscribes to the event assets the references point at now. An empty reference is
        // logged and skipped, so one unassigned slot does not silence the rest of the hub.
        void Subscribe(const engine::Object* context = nullptr);
        // Removes exactly the subscriptions Subscribe made, even if the references were
        // re-pointed since.
        void Unsubscribe();
        void Reflect(engine::Reflector& r);

        Entry() = default;
        Entry(const Entry& other) : events(other.events), response(other.response) {}
        Entry& operator=(const Entry& other) {
            events = other.events;
            response = other.response;
            return *this;
        }

    private:
        void Raise() { response.Invoke(); }
        std::vector<engine::Ref<DataModelEvent<>>> _subscribed;
    };

    // Change the entries only while the hub is disabled: enabled entries are subscribed by address.
    // Change the entries only while the hub is disabled: enabled entries are subscribed by address.
    std::vector<Entry>& Entries() { return _entries; }

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Entry> _entries;
};

} // namespace korvane::MVVM
