#pragma once
// The pool of one module type. Released instances are reset from a pristine instance and kept
// (at most MAX_KEPT of them, the most recently returned reused first); beyond that they are
// dropped. This is the one place where module ownership passes between unique_ptr forms.
#include "engine/core/Exception.h"
#include "korvane/Tweening/ITweenModule.h"
#include "korvane/Tweening/ITweenModulePool.h"

#include <memory>
#include <vector>

namespace korvane::Tweening {

template <class T> class ModulePool final : public ITweenModulePool {
public:
    static constexpr int MAX_KEPT = 10000;

    ModulePool() { _innerPool.reserve(10); }

    PooledModule<T> Get() {
        std::unique_ptr<T> instance;
        if (!_innerPool.empty()) {
            instance = std::move(_innerPool.back());
            _innerPool.pop_back();
            instance->_inPool = false;
            return PooledModule<T>(instance.release());
        }
        return Adopt(std::make_unique<T>());
    }

    // Takes a module made outside the pool (a shallow Copy) so that it can return here.
    PooledModule<T> Adopt(std::unique_ptr<T> instance) {
        ++_countAll;
        instance->_inPool = false;
        return PooledModule<T>(instance.release());
    }

    void Release(T& instance) {
        if (instance._inPool)
            throw engine::InvalidOperationException(
                "Trying to release an object that has already been released to the pool.");
        _default.CopyValuesTo(instance);
        std::unique_ptr<T> owned(&instance);
        if (static_cast<int>(_innerPool.size()) < MAX_KEPT) {
            owned->_inPool = true;
            _innerPool.push_back(std::move(owned));
        } else {
            --_countAll;
        }
    }

    int CountAll() const override { return _countAll; }
    int CountActive() const override { return _countAll - CountInactive(); }
    int CountInactive() const override { return static_cast<int>(_innerPool.size()); }

private:
    T _default;
    std::vector<std::unique_ptr<T>> _innerPool;
    int _countAll = 0;
};

} // namespace korvane::Tweening
