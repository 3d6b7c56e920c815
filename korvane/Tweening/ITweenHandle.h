#pragma once
// What code that does not know the tween type does with a handle: steer the tween while it is
// alive, push it, or read it. TweenHandleBase<T> implements it for a tween type.
#include "korvane/Tweening/Handle.h"
#include "korvane/Tweening/ITween.h"
#include "korvane/Tweening/TweenDelegates.h"

namespace korvane::Tweening {

class ITweenHandle {
public:
    virtual ~ITweenHandle() = default;

    // Each ...IfAlive operation does nothing once the engine released the tween.
    virtual void StopIfAlive(bool invokeCallbacks = false) = 0;
    virtual void SetPauseIfAlive(bool isPaused) = 0;
    virtual void ResetValuesIfAlive() = 0;
    virtual void CompleteIfAlive() = 0;
    // Pushes the tween into the engine of updateType and gives up ownership.
    virtual void Push(UpdateType updateType = UpdateType::Frame) = 0;
    virtual void AddOnStartIfAlive(TweenDelegates::StartCallback startCallback) = 0;
    virtual void AddOnCompleteIfAlive(TweenDelegates::CompleteCallback completeCallback) = 0;
    virtual void AddOnUpdateIfAlive(TweenDelegates::UpdateCallback updateCallback) = 0;
    // The tween, or nullptr once it is gone.
    virtual ITween* Value() const = 0;
    virtual bool IsAlive() const = 0;
};

// The handle of one tween type (the ITweenHandle<T> of the tween family).
template <class T> class TweenHandleBase : public Handle<T>, public ITweenHandle {
public:
    TweenHandleBase() = default;

    void StopIfAlive(bool invokeCallbacks = false) override {
        if (T* tween = this->GetValue()) tween->Stop(invokeCallbacks);
    }
    void SetPauseIfAlive(bool isPaused) override {
        if (T* tween = this->GetValue()) tween->SetPause(isPaused);
    }
    void ResetValuesIfAlive() override {
        if (T* tween = this->GetValue()) tween->ResetValues();
    }
    void CompleteIfAlive() override {
        if (T* tween = this->GetValue()) tween->Complete();
    }
    void Push(UpdateType updateType = UpdateType::Frame) override {
        if (T* tween = this->GetValue()) tween->Push(updateType);
        this->DisposeStrongReference();
    }
    void AddOnStartIfAlive(TweenDelegates::StartCallback startCallback) override {
        if (T* tween = this->GetValue()) tween->Started().Add(std::move(startCallback));
    }
    void AddOnCompleteIfAlive(TweenDelegates::CompleteCallback completeCallback) override {
        if (T* tween = this->GetValue()) tween->Completed().Add(std::move(completeCallback));
    }
    void AddOnUpdateIfAlive(TweenDelegates::UpdateCallback updateCallback) override {
        if (T* tween = this->GetValue()) tween->Updated().Add(std::move(updateCallback));
    }
    ITween* Value() const override { return this->GetValue(); }
    bool IsAlive() const override { return Handle<T>::IsAlive(); }

protected:
    explicit TweenHandleBase(T& target) : Handle<T>(target) {}

    // The target for the building operations; throws NullReferenceException when it is gone.
    T& Target() const {
        T* tween = this->GetValue();
        if (!tween)
            throw engine::NullReferenceException(
                "Object reference not set to an instance of an object.");
        return *tween;
    }
};

} // namespace korvane::Tweening
