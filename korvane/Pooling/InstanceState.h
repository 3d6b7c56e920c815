#pragma once
// What a derived pool keeps per instance beside the pool's own record (made once, with the
// instance), so that its hand-out and give-back steps need no lookup of their own.
namespace korvane::Pooling {

class InstanceState {
public:
    virtual ~InstanceState() = default;
};

} // namespace korvane::Pooling
