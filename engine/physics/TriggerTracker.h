#pragma once
// Turns the trigger contacts of one physics step into enter, stay and exit callbacks: the pairs
// touching now are compared with those of the step before. Callbacks go to the components of both
// objects (those whose Awake ran), each told the other collider; a callback may disable or
// destroy colliders, and a collider that leaves the world while inside a trigger gets its exit
// at that moment.
#include "engine/core/Ref.h"

#include <vector>

class btCollisionDispatcher;

namespace engine {

class Collider;

class TriggerTracker {
public:
    // Reads the contact manifolds after a step and clears those of triggers (their points would
    // otherwise linger for a few steps after the overlap ended).
    void Collect(btCollisionDispatcher& dispatcher);
    // Sends the callbacks of the pairs collected last.
    void Dispatch();
    // Sends exit for every pair the collider is in and forgets them.
    void Remove(Collider& collider);
    void Clear();
    // Whether the two colliders are touching as of the last dispatch.
    bool Touching(const Collider& a, const Collider& b) const;

private:
    struct Pair {
        Collider* a; // the lower instance id
        Collider* b;
        friend bool operator==(const Pair&, const Pair&) = default;
    };
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        Ref<Collider> a;
        Ref<Collider> b;
    };

    static Pair MakePair(Collider* a, Collider* b);
    static bool Less(const Pair& x, const Pair& y);
    static void Send(Kind kind, Collider& a, Collider& b);

    std::vector<Pair> _touching; // as of the last dispatch, sorted
    std::vector<Pair> _collected;
    std::vector<Pair> _next;
    std::vector<Event> _events;
};

} // namespace engine
