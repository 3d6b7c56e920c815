#pragma once
// The base of every module type T (CRTP): the tween that activated it and T's pool. Module types
// implement RelativeValues, Activate(), OnUpdate and CopyValuesTo (the definition only, not the
// run-time state), and build instances with GetInstance() in their Get factories.
#include "korvane/Tweening/ITweenModule.h"
#include "korvane/Tweening/ModulePool.h"

namespace korvane::Tweening {

template <class T> class TweenModule : public ITweenModule {
public:
    // The tween that activated the module; nullptr once released.
    Tween* GetTween() const { return _tween; }

    void Activate(Tween& tween) final {
        _tween = &tween;
        Activate();
    }
    void OnLoopCompleted() override {}
    void Dispose() override {
        _tween = nullptr;
        Pool().Release(static_cast<T&>(*this));
    }
    virtual void CopyValuesTo(T& to) const = 0;

    ModulePtr Copy() const override {
        auto copy = std::make_unique<T>(static_cast<const T&>(*this));
        copy->_tween = nullptr;
        return Pool().Adopt(std::move(copy));
    }
    ModulePtr CopyPooled() const override {
        PooledModule<T> copy = GetInstance();
        CopyValuesTo(*copy);
        return copy;
    }

    static ModulePool<T>& Pool() {
        static ModulePool<T> pool;
        return pool;
    }
    static PooledModule<T> GetInstance() { return Pool().Get(); }
    static void ReleaseInstance(T& module) { Pool().Release(module); }

protected:
    TweenModule() = default;
    TweenModule(const TweenModule&) = default;
    TweenModule& operator=(const TweenModule&) = default;
    virtual void Activate() = 0;

private:
    friend class ModulePool<T>;

    Tween* _tween = nullptr;
    bool _inPool = false;
};

} // namespace korvane::Tweening
