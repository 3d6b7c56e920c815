#pragma once
// Implemented by pooled objects that want to know their pool and hear when they are created,
// handed out, given back or destroyed by it (only while the pool's abstractionSupport is on).
namespace korvane::Pooling {

class IPool;

class IPoolElement {
public:
    virtual ~IPoolElement() = default;
    // The pool the element belongs to; nullptr before a pool set it and after that pool is gone.
    virtual IPool* Pool() const = 0;
    virtual void SetPool(IPool* pool) = 0;
    virtual void OnCreateInPool() = 0;
    virtual void OnGetInPool() = 0;
    virtual void OnReleaseInPool() = 0;
    virtual void OnDestroyInPool() = 0;
};

} // namespace korvane::Pooling
