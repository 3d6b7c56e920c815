#pragma once
// A pool as its elements see it: what an element gives itself back to.
namespace engine {
class Object;
}

namespace korvane::Pooling {

class IPool {
public:
    virtual ~IPool() = default;
    // Gives back an element of the pool; an object of another type than the pool's is refused
    // with an ArgumentException.
    virtual void Release(engine::Object& obj) = 0;
};

} // namespace korvane::Pooling
