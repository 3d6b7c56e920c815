#pragma once
// A tween: turns elapsed time into a progress through its duration, delay, loops, direction and
// ease, and feeds that progress to its modules in the order they were added. Build one with
// Tween::Create and the returned handle, then Push it; the engine owns it from then on and
// releases it at the step in which it finishes. Tween objects are pooled (TweenPool<Tween>).
#include "korvane/Tweening/BaseTweenData.h"
#include "korvane/Tweening/Easing.h"
#include "korvane/Tweening/ITween.h"
#include "korvane/Tweening/ITweenModule.h"
#include "korvane/Tweening/LoopType.h"
#include "korvane/Tweening/TweenHandle.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace korvane::Tweening {

// Aligned to a cache line: the fields a step of a running tween reads fill the first one.
class alignas(64) Tween final : public ITween {
public:
    // Each returns a new handle that owns a new, unpushed tween.
    static TweenHandle Create(const BaseTweenData& data);
    // No delay, linear, one cycle, scaled time.
    static TweenHandle Create(float duration);
    static TweenHandle Create(float duration, float delay);

    TweenEvent<void(ITween&, bool)>& PauseChanged() { return Callbacks().PauseChanged; }
    TweenEvent<void(ITween&)>& NewLoopStarted() { return Callbacks().NewLoopStarted; }

    // +1 forward, -1 backward (the even cycles of a PingPong tween).
    int Direction() const { return _direction; }
    // Seconds of one cycle.
    float Duration() const { return _duration; }
    void SetDuration(float duration) { _duration = duration; }
    // Seconds into the current cycle.
    float Time() const { return static_cast<float>(_time); }
    void SetTime(float time) { _time = time; }
    TweenDelegates::Ease Ease() const;
    void SetEase(TweenDelegates::Ease ease);
    void SetEase(Easing::EaseFunction ease);

    LoopType GetLoopType() const { return _loopType; }
    void SetLoopType(LoopType loopType) { _loopType = loopType; }
    int MaxLoopCount() const { return _maxLoopCount; }
    void SetMaxLoopCount(int count) { _maxLoopCount = count; }
    int CurrentLoopCount() const { return _currentLoopCount; }
    bool IgnoreTimescale() const { return Has(kIgnoreTimescale); }
    void SetIgnoreTimescale(bool ignoreTimescale) { Set(kIgnoreTimescale, ignoreTimescale); }
    float Delay() const { return _delay; }
    std::size_t ModuleCount() const { return (_firstModule ? 1 : 0) + _moreModules.size(); }

    // Time / Duration clamped into 0..1; 0 when Duration is 0.
    float RawProgress() const {
        if (_duration == 0) return 0;
        const float ratio = Time() / _duration;
        return ratio < 0 ? 0.f : (ratio > 1 ? 1.f : ratio);
    }
    // The eased raw progress, mirrored before easing while running backwards.
    float Progress() const {
        const float raw = RawProgress();
        return Eased(_direction >= 0 ? raw : 1.f - raw);
    }
    // Duration times the loop count for looping tweens; the delay is not included.
    float MaxDuration() const;
    bool IsCompleted() const override { return _duration != 0 && Time() / _duration >= 1; }

    // Activates the module at once (it captures its start values now). After Push the module is
    // refused with a logged error and released.
    void AddModule(ModulePtr module);

    void Update(float scaledDelta, float unscaledDelta) override;
    // The common step, inline: a running tween past its delay, without callbacks and with at
    // most one module, in a step that ends no cycle. Does exactly what Update would and returns
    // true; returns false without touching anything otherwise. A tween stepped this way is never
    // completed by the step. Engines test QuickStepCandidate() themselves and call QuickStep.
    bool TryQuickStep(float scaledDelta, float unscaledDelta) {
        if ((_state & (kStopped | kHasCallbacks | kDelayEnded | kMoreModules)) != kDelayEnded)
            [[unlikely]]
            return false;
        return QuickStep(scaledDelta, unscaledDelta);
    }
    // TryQuickStep for a tween whose QuickStepCandidate() the engine has just seen true.
    bool QuickStep(float scaledDelta, float unscaledDelta) {
        const float delta = Has(kIgnoreTimescale) ? unscaledDelta : scaledDelta;
        const double time = _time + delta;
        // Every decision reads the time as float, as Time() reports it. For a positive duration,
        // shown < duration gives shown / duration < 1 after rounding, so no cycle ends; deciding
        // that before the division keeps the division off the branch. Other durations, and a
        // cycle end, take the full step.
        const float shown = static_cast<float>(time);
        if (!(_duration > 0) || !(shown < _duration)) [[unlikely]]
            return false;
        // As RawProgress: a negative ratio gives 0 (std::max keeps this free of a branch).
        const float raw = std::max(shown / _duration, 0.f);
        // Started has no listener to raise.
        _tweenStartTriggered = false;
        _time = time;
        if (_firstModule) _firstModule->OnUpdate(Eased(_direction >= 0 ? raw : 1.f - raw));
        return true;
    }
    // What a step reads besides the tween itself, for engines that fetch it ahead.
    const ITweenModule* FirstModule() const { return _firstModule.get(); }
    // For a tween that takes the full step: its second line, its callback block and the list
    // of its other modules; then, once those have arrived, what they point to.
    void FetchFullStep() const {
        __builtin_prefetch(reinterpret_cast<const char*>(this) + 64);
        if (_callbacks) __builtin_prefetch(_callbacks);
        if (Has(kMoreModules)) __builtin_prefetch(_moreModules.data());
    }
    void FetchFullStepTargets() const {
        if (_callbacks) {
            __builtin_prefetch(_callbacks->Updated.Data());
            __builtin_prefetch(_callbacks->Completed.Data());
        }
        if (Has(kMoreModules))
            for (const ModulePtr& module : _moreModules) __builtin_prefetch(module.get());
    }
    // Ends the running cycle: the last one completes the tween, otherwise the next cycle starts.
    void Complete() override;
    void Stop(bool invokeCallbacks = false) override;
    // Every module at raw progress 0, neither eased nor mirrored.
    void ResetValues() override;
    void SetPause(bool isPaused) override;
    // Logs "Tween already pushed." when pushed before (and refuses a tween of a sequence);
    // throws KeyNotFoundException when no engine serves the update type.
    void Push(UpdateType updateType = UpdateType::Frame) override;
    void Dispose() override;

    // Pool use only (TweenPool needs to make them); use Create.
    Tween() : ITween(true) {}
    ~Tween() override;
    void ResetForReuse();

private:
    static TweenHandle Create(float duration, float delay, int maxLoopsCount, LoopType loopType,
                              bool ignoreTimescale);
    float Eased(float input) const {
        // Linear is the most common ease by far; skip the call for it.
        if (_easeFunction == &Easing::Linear) [[likely]]
            return input;
        return _easeFunction ? _easeFunction(input) : CustomEased(input);
    }
    float CustomEased(float input) const;
    void ReleaseEase();

    template <class F> void ForEachModule(F&& f) {
        if (_firstModule) f(*_firstModule);
        if (Has(kMoreModules))
            for (auto& module : _moreModules) f(*module);
    }

    // What a step of a running tween reads shares the first cache line with the base's fields;
    // whether the delay has ended, the time scale is ignored, there are more modules or the
    // tween was disposed are state bits. The rest of the line holds fields of the full step, so
    // that a tween takes two lines in all.
    std::int8_t _direction = 1;
    bool _tweenStartTriggered = false;
    // Seconds are summed in double (read as float): a long cycle stepped by microsecond frames
    // would stop advancing in float once the sum passes about 32 s.
    double _time = 0;
    float _duration = 0;
    float _delay = 0;
    // A preset is called through a plain pointer; any other function through _ease, which
    // points into a shared store (set only while _easeFunction is null).
    Easing::EaseFunction _easeFunction = &Easing::Linear;
    // Most tweens have one module: it is kept in place, the others in _moreModules, whose
    // storage the pooled tween keeps for its next user.
    ModulePtr _firstModule;
    double _currentDelay = 0;
    LoopType _loopType = LoopType::None;

    int _currentLoopCount = 1;
    int _maxLoopCount = BaseTweenData::MAX_LOOP_COUNT;
    std::vector<ModulePtr> _moreModules;
    TweenDelegates::Ease* _ease = nullptr;
};

} // namespace korvane::Tweening
