/*
 * Collect turns the contact manifolds into a sorted list of unique collider pairs, and Dispatch
 * merges that list with the pairs in _touching to decide which event each pair gets. Collect has
 * to run before each Dispatch, which uses up _collected; a second Dispatch alone would see no
 * contacts and report exits. Events are listed first and sent afterwards, because callbacks can
 * call back into Remove and change the lists.
 */
#include "engine/physics/TriggerTracker.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentCall.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

namespace {
const detail::PhysicsHandle* HandleOf(const btCollisionObject* object) {
    return static_cast<const detail::PhysicsHandle*>(object->getUserPointer());
}

// A handle names either one collider directly or a body, where the contact's child index selects
// the collider.
Collider* ColliderOf(const detail::PhysicsHandle& handle, int childIndex) {
    if (handle.collider) return handle.collider;
    return handle.body ? handle.body->ColliderAt(childIndex) : nullptr;
}
} // namespace

// Ordering by instance id gives a pair one form whichever body Bullet lists first: ids 7 and 3
// always become {3, 7}.
TriggerTracker::Pair TriggerTracker::MakePair(Collider* a, Collider* b) {
    return a->GetInstanceID() < b->GetInstanceID() ? Pair{a, b} : Pair{b, a};
}

bool TriggerTracker::Less(const Pair& x, const Pair& y) {
    const int xa = x.a->GetInstanceID(), ya = y.a->GetInstanceID();
    if (xa != ya) return xa < ya;
    return x.b->GetInstanceID() < y.b->GetInstanceID();
}

void TriggerTracker::Collect(btCollisionDispatcher& dispatcher) {
    _collected.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const auto* first = HandleOf(manifold->getBody0());
        const auto* second = HandleOf(manifold->getBody1());
        if (!first || !second || (!first->trigger && !second->trigger)) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet also keeps points that are close but still apart. A distance of 0.01 is
            // skipped, while 0 or a negative one counts as touching.
            if (point.getDistance() > 0) continue;
            Collider* a = ColliderOf(*first, point.m_index0);
            Collider* b = ColliderOf(*second, point.m_index1);
            if (a && b && a != b) _collected.push_back(MakePair(a, b));
        }
        manifold->clearManifold();
    }
    // A pair can be collected once per contact point. Sorting puts the copies side by side so that
    // unique can drop them, and gives the order that Dispatch's merge relies on.
    std::sort(_collected.begin(), _collected.end(), Less);
    _collected.erase(std::unique(_collected.begin(), _collected.end()), _collected.end());
}

void TriggerTracker::Dispatch() {
    _events.clear();
    auto before = _touching.begin();
    auto now = _collected.begin();
    while (before != _touching.end() || now != _collected.end()) {
        // Merges two sorted lists. With (1,2), (3,4) before and (3,4), (5,6) now, (1,2) sorts
        // first and exits, (3,4) is in both and stays, and (5,6) is left over and enters.
        if (now == _collected.end() || (before != _touching.end() && Less(*before, *now))) {
            _events.push_back({Kind::Exit, Ref<Collider>(before->a), Ref<Collider>(before->b)});
            ++before;
        } else if (before == _touching.end() || Less(*now, *before)) {
            _events.push_back({Kind::Enter, Ref<Collider>(now->a), Ref<Collider>(now->b)});
            ++now;
        } else {
            _events.push_back({Kind::Stay, Ref<Collider>(now->a), Ref<Collider>(now->b)});
            ++before;
            ++now;
        }
    }
    // Keeps the new pairs in _next, where Remove can still delete from them while callbacks run.
    _next.swap(_collected);

    // While the callbacks run, _touching is the set of announced pairs, so that a collider
    // leaving the world in a callback gets exactly the exits it is owed.
    for (const Event& event : _events) {
        Collider* a = event.a.Get();
        Collider* b = event.b.Get();
        // An earlier callback may have destroyed or disabled either collider, so each event is
        // checked again just before it is sent.
        if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        const Pair pair{a, b};
        // Appending breaks the sort order for now; the swap at the end puts a sorted list back.
        if (event.kind == Kind::Enter) _touching.push_back(pair);
        if (event.kind == Kind::Exit) std::erase(_touching, pair);
        Send(event.kind, *a, *b);
    }

    // Pairs disabled during the callbacks are dropped, or the next Dispatch would treat them as
    // announced. erase_if keeps the remaining order.
    std::erase_if(_next, [](const Pair& pair) {
        return !pair.a->isActiveAndEnabled() || !pair.b->isActiveAndEnabled();
    });
    _touching.swap(_next);
    _next.clear();
}

void TriggerTracker::Remove(Collider& collider) {
    // Walks by index because Send can change _touching and invalidate iterators. After an erase
    // the index stays put, since the next pair has moved into its place.
    for (std::size_t i = 0; i < _touching.size();) {
        const Pair pair = _touching[i];
        if (pair.a != &collider && pair.b != &collider) {
            ++i;
            continue;
        }
        // Erased before sending, so that a nested Remove from the callback does not announce the
        // same exit again.
        _touching.erase(_touching.begin() + std::ptrdiff_t(i));
        Send(Kind::Exit, *pair.a, *pair.b);
    }
    std::erase_if(_next,
                  [&](const Pair& pair) { return pair.a == &collider || pair.b == &collider; });
    std::erase_if(_collected,
                  [&](const Pair& pair) { return pair.a == &collider || pair.b == &collider; });
}

void TriggerTracker::Clear() {
    _touching.clear();
    _collected.clear();
    _next.clear();
    _events.clear();
}

bool TriggerTracker::Touching(const Collider& a, const Collider& b) const {
    return std::any_of(_touching.begin(), _touching.end(), [&](const Pair& pair) {
        return (pair.a == &a && pair.b == &b) || (pair.a == &b && pair.b == &a);
    });
}

void TriggerTracker::Send(Kind kind, Collider& a, Collider& b) {
    void (Component::*callback)(Collider&) = kind == Kind::Enter  ? &Component::OnTriggerEnter
                                             : kind == Kind::Stay ? &Component::OnTriggerStay
                                                                  : &Component::OnTriggerExit;
    // The first object's callbacks may destroy either collider; the Refs reveal that, and the
    // second object is then not called.
    Ref<Collider> first(a), second(b);
    SendToComponents(a.gameObject(), Recipients::Awake, callback, b);
    if (!first || !second) return;
    SendToComponents(b.gameObject(), Recipients::Awake, callback, a);
}

} // namespace engine
