#pragma once
// What Get(out v) returns: gives v back to its pool when the scope ends.
//   { T* coin; auto scope = pool.Get(coin); ... } // coin is back in the pool here
#include "engine/core/ExceptionLog.h"

#include <utility>

namespace korvane::Pooling {

template <class Pool, class T> class PooledScope {
public:
    PooledScope(Pool& pool, T& element) : _pool(&pool), _element(&element) {}
    PooledScope(PooledScope&& other) noexcept
        : _pool(std::exchange(other._pool, nullptr)), _element(other._element) {}
    PooledScope(const PooledScope&) = delete;
    PooledScope& operator=(const PooledScope&) = delete;
    PooledScope& operator=(PooledScope&&) = delete;

    // A release that fails here (the element was given back by hand already) is logged: a
    // destructor must not throw.
    ~PooledScope() {
        if (!_pool) return;
        try {
            _pool->Release(*_element);
        } catch (...) {
            engine::LogCurrentException();
        }
    }

private:
    Pool* _pool;
    T* _element;
};

} // namespace korvane::Pooling
