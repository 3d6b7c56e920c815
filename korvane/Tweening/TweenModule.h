#pragma once
// The base of every module type T (CRTP): the tween that activated it and T's pool. Module types
// implement RelativeValues, Activate(), OnUpdate and CopyValuesTo (the definition only, not the
// run-time state), and build instances with GetInstance() in their Get factories.
#include "engine/core/Immortal.h"
#include "korvane/Tweening/ITweenModule.h"
#include "korvane/Tweening/ModulePool.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace korvane::Tweening {

template <class T> class TweenModule : public ITweenModule {
public:
    // The tween that activated the module; nullptr once released.
    Tween* GetTween() const { return reinterpret_cast<Tween*>(_owner & ~kMarks); }

    void Activate(Tween& tween) final {
        SetTween(&tween);
        Activate();
    }
    void OnLoopCompleted() override {}
    void Dispose() override { Pool().Release(static_cast<T&>(*this)); }
    virtual void CopyValuesTo(T& to) const = 0;

    ModulePtr Copy() const override {
        auto copy = std::make_unique<T>(static_cast<const T&>(*this));
        copy->_owner = 0;
        return Pool().Adopt(std::move(copy));
    }
    ModulePtr CopyPooled() const override {
        PooledModule<T> copy = GetInstance();
        CopyValuesTo(*copy);
        return copy;
    }

    // Never destroyed: tweens that the pools of tweens release at exit still hand their modules
    // back here.
    static ModulePool<T>& Pool() { return engine::Immortal<ModulePool<T>>(); }
    static PooledModule<T> GetInstance() { return Pool().Get(); }
    static void ReleaseInstance(T& module) { Pool().Release(module); }

protected:
    TweenModule() = default;
    TweenModule(const TweenModule&) = default;
    TweenModule& operator=(const TweenModule&) = default;
    virtual void Activate() = 0;

private:
    friend class ModulePool<T>;

    // The tween and two marks share one word (a tween is aligned to a cache line, so the low
    // bits of its address are free), so that the step data of a small module fits in one cache
    // line with its vtable pointer.
    static constexpr std::uintptr_t kInPool = 1, kOnHeap = 2, kMarks = kInPool | kOnHeap;

    bool InPool() const { return (_owner & kInPool) != 0; }
    void SetInPool(bool inPool) { _owner = inPool ? (_owner | kInPool) : (_owner & ~kInPool); }
    bool OnHeap() const { return (_owner & kOnHeap) != 0; }
    void SetOnHeap() { _owner |= kOnHeap; }
    void SetTween(Tween* tween) {
        _owner = reinterpret_cast<std::uintptr_t>(tween) | (_owner & kMarks);
    }

    std::uintptr_t _owner = 0;
};

} // namespace korvane::Tweening
