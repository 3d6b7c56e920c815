#pragma once
// The base of pooled effects that go back to their pool by themselves when they finish (a particle
// burst whose particles are gone): the subclass calls Finished() then. One given back by hand
// before that is not given back a second time, since its pool would refuse a parked instance.
#include "korvane/Pooling/PoolElementBehaviour.h"

namespace korvane::Pooling {

class SelfReturningElement : public PoolElementBehaviour {
public:
    void OnGetInPool() override { _released = false; }
    void OnReleaseInPool() override { _released = true; }
    // Whether the element is parked in its pool (it starts out taken).
    bool Released() const { return _released; }

protected:
    SelfReturningElement() = default;
    // Gives the element back unless it was given back already.
    void Finished() {
        if (!_released) ReturnToPool();
    }

private:
    bool _released = false;
};

} // namespace korvane::Pooling
