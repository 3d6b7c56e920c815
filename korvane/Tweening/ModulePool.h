#pragma once
// The pool of one module type. Released instances are reset from a pristine instance and kept
// (at most MAX_KEPT of them, the most recently returned reused first); beyond that they are
// destroyed. The pool makes its instances in its own storage, in memory order; shallow copies
// are heap objects (templates own them with a plain unique_ptr) and may return here too. This
// is the one place where module ownership passes between forms.
#include "engine/core/Exception.h"
#include "korvane/Tweening/ITweenModule.h"
#include "korvane/Tweening/ITweenModulePool.h"
#include "korvane/Tweening/SlotStorage.h"

#include <memory>
#include <vector>

namespace korvane::Tweening {

template <class T> class ModulePool final : public ITweenModulePool {
public:
    static constexpr int MAX_KEPT = 10000;

    ModulePool() { _innerPool.reserve(10); }
    ModulePool(const ModulePool&) = delete;
    ModulePool& operator=(const ModulePool&) = delete;

    PooledModule<T> Get() {
        if (!_innerPool.empty()) {
            T* instance = _innerPool.back();
            _innerPool.pop_back();
            instance->SetInPool(false);
            return PooledModule<T>(instance);
        }
        ++_countAll;
        return PooledModule<T>(_storage.Construct());
    }

    // Takes a module made on the heap (a shallow Copy) so that it can return here.
    PooledModule<T> Adopt(std::unique_ptr<T> instance) {
        ++_countAll;
        instance->SetOnHeap();
        return PooledModule<T>(instance.release());
    }

    void Release(T& instance) {
        if (instance.InPool())
            throw engine::InvalidOperationException(
                "Trying to release an object that has already been released to the pool.");
        instance.SetTween(nullptr);
        _default.CopyValuesTo(instance);
        if (static_cast<int>(_innerPool.size()) < MAX_KEPT) {
            instance.SetInPool(true);
            _innerPool.push_back(&instance);
        } else {
            --_countAll;
            if (instance.OnHeap())
                std::unique_ptr<T>{&instance}.reset();
            else
                _storage.Destroy(&instance);
        }
    }

    int CountAll() const override { return _countAll; }
    int CountActive() const override { return _countAll - CountInactive(); }
    int CountInactive() const override { return static_cast<int>(_innerPool.size()); }

private:
    T _default;
    std::vector<T*> _innerPool;
    SlotStorage<T> _storage;
    int _countAll = 0;
};

} // namespace korvane::Tweening
