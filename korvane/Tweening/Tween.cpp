#include "korvane/Tweening/Tween.h"

#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "korvane/Tweening/SlotStorage.h"
#include "korvane/Tweening/TweenEngines.h"
#include "korvane/Tweening/TweenPool.h"
#include "korvane/Tweening/TweeningUtil.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <utility>

namespace korvane::Tweening {

// The step fields fill the first line, the full step's the second; a third would be fetched
// for nothing by a walk over many tweens.
static_assert(sizeof(Tween) <= 128, "a Tween should take two cache lines");

TweenHandle Tween::Create(float duration, float delay, int maxLoopsCount, LoopType loopType,
                          bool ignoreTimescale) {
    Tween& tween = TweenPool<Tween>::Instance().Acquire();
    tween._duration = duration;
    tween._delay = delay;
    tween._loopType = loopType;
    tween.SetIgnoreTimescale(ignoreTimescale);
    tween._maxLoopCount = maxLoopsCount >= 0 && maxLoopsCount < BaseTweenData::MAX_LOOP_COUNT
                              ? maxLoopsCount
                              : BaseTweenData::MAX_LOOP_COUNT;
    if (delay <= 0) {
        tween.Set(kDelayEnded, true);
        tween._tweenStartTriggered = true;
    }
    return TweenHandle(tween);
}

TweenHandle Tween::Create(const BaseTweenData& data) {
    TweenHandle handle =
        Create(data.duration, data.delay, data.maxLoopsCount, data.loopType, data.ignoreTimescale);
    handle.SetEase(data.ease);
    return handle;
}

TweenHandle Tween::Create(float duration) { return Create(duration, 0); }

TweenHandle Tween::Create(float duration, float delay) {
    return Create(duration, delay, BaseTweenData::MAX_LOOP_COUNT, LoopType::None, false);
}

Tween::~Tween() {
    // A pooled tween that was never disposed still hands its modules back.
    _firstModule.reset();
    _moreModules.clear();
    Set(kMoreModules, false);
    ReleaseEase();
}

void Tween::ResetForReuse() {
    // Dispose already let go of the modules, the callbacks and a custom ease; ResetSlot clears
    // the state bits.
    ResetSlot();
    _time = _currentDelay = 0;
    _duration = _delay = 0;
    _direction = 1;
    _currentLoopCount = 1;
    _maxLoopCount = BaseTweenData::MAX_LOOP_COUNT;
    _loopType = LoopType::None;
    _tweenStartTriggered = false;
    _easeFunction = &Easing::Linear;
}

namespace {
// Custom eases are rare and their delegate is large: they live here rather than in every tween.
// Never destroyed, like the module pools: tweens released at exit still hand theirs back.
SlotStorage<TweenDelegates::Ease>& CustomEases() {
    return engine::Immortal<SlotStorage<TweenDelegates::Ease>>();
}
} // namespace

TweenDelegates::Ease Tween::Ease() const {
    if (_easeFunction) return TweenDelegates::Ease(_easeFunction);
    return _ease ? *_ease : TweenDelegates::Ease();
}

void Tween::SetEase(TweenDelegates::Ease ease) {
    const int preset = Easing::IndexOf(ease);
    if (preset >= 0) {
        SetEase(Easing::Preset(preset));
        return;
    }
    _easeFunction = nullptr;
    if (_ease)
        *_ease = std::move(ease);
    else
        _ease = CustomEases().Construct(std::move(ease));
}

void Tween::SetEase(Easing::EaseFunction ease) {
    _easeFunction = ease;
    ReleaseEase();
}

float Tween::CustomEased(float input) const {
    // No function at all (a null preset pointer) fails as an empty delegate does.
    return _ease ? (*_ease)(input) : TweenDelegates::Ease()(input);
}

void Tween::ReleaseEase() {
    if (_ease) CustomEases().Destroy(std::exchange(_ease, nullptr));
}

float Tween::MaxDuration() const {
    return _loopType != LoopType::None ? _duration * static_cast<float>(_maxLoopCount) : _duration;
}

void Tween::AddModule(ModulePtr module) {
    if (Pushed()) {
        TweeningUtil::Log("Cannot AddModule module if Tween already pushed.",
                          engine::LogType::Error);
        return;
    }
    module->Activate(*this);
    if (!_firstModule) {
        _firstModule = std::move(module);
    } else {
        _moreModules.push_back(std::move(module));
        Set(kMoreModules, true);
    }
}

void Tween::Update(float scaledDelta, float unscaledDelta) {
    if (TryQuickStep(scaledDelta, unscaledDelta)) return;
    if (Stopped()) return;
    const float delta = Has(kIgnoreTimescale) ? unscaledDelta : scaledDelta;

    if (!Has(kDelayEnded)) {
        _currentDelay += delta;
        if (static_cast<float>(_currentDelay) < _delay) return;
        Set(kDelayEnded, true);
        _tweenStartTriggered = true;
    }
    if (_tweenStartTriggered) {
        _tweenStartTriggered = false;
        Raise(&TweenCallbacks::Started);
    }

    // The whole delta of the step that ended the delay counts.
    _time += delta;

    bool finished = false;
    if (_duration != 0) {
        const float ratio = Time() / _duration;
        if (ratio >= 0 && std::min(ratio, 1.f) >= 1) {
            finished = _loopType == LoopType::None || _currentLoopCount >= _maxLoopCount;
            const float end = std::clamp(Progress(), 0.f, 1.f);
            const bool recapture = !finished && _loopType != LoopType::PingPong;
            ForEachModule([&](ITweenModule& module) {
                module.OnUpdate(end);
                module.OnLoopCompleted();
                // Relative modules start each cycle from where the last one ended.
                if (recapture && module.RelativeValues()) module.Activate(*this);
            });
            if (!finished) {
                if (_loopType == LoopType::PingPong) _direction = -_direction;
                _time = 0;
                ++_currentLoopCount;
                Raise(&TweenCallbacks::NewLoopStarted);
            }
        }
    }

    const float progress = Progress();
    ForEachModule([progress](ITweenModule& module) { module.OnUpdate(progress); });
    Raise(&TweenCallbacks::Updated);

    if (finished && !Stopped()) {
        SetStopped(true);
        Raise(&TweenCallbacks::Completed);
    }
}

void Tween::Complete() {
    _currentDelay = _delay;
    _time = _duration;
    constexpr float largest = std::numeric_limits<float>::max();
    Update(largest, largest);
}

void Tween::Stop(bool invokeCallbacks) {
    if (Stopped()) return;
    SetStopped(true);
    if (invokeCallbacks) Raise(&TweenCallbacks::Completed);
}

void Tween::ResetValues() {
    ForEachModule([](ITweenModule& module) { module.OnUpdate(0); });
}

void Tween::SetPause(bool isPaused) {
    if (Paused() == isPaused) return;
    Set(kPaused, isPaused);
    Raise(&TweenCallbacks::PauseChanged, isPaused);
}

void Tween::Push(UpdateType updateType) {
    if (Pushed()) {
        TweeningUtil::Log("Tween already pushed.", engine::LogType::Error);
        return;
    }
    if (Owned()) {
        // Its sequence steps and releases it; an engine doing the same would release it twice.
        TweeningUtil::Log("Cannot Push a Tween that belongs to a TweenSequence.",
                          engine::LogType::Error);
        return;
    }
    ITweenEngine& engine = TweenEngines::GetEngine(updateType);
    TakeOwnership();
    engine.Push(*this);
    SetPushed(true);
}

void Tween::Dispose() {
    if (Has(kDisposed)) {
        engine::Log::Error("Tween.Dispose() called multiple times");
        return;
    }
    Set(kDisposed, true);
    _firstModule.reset();
    if (Has(kMoreModules)) {
        _moreModules.clear();
        Set(kMoreModules, false);
    }
    _easeFunction = &Easing::Linear;
    ReleaseEase();
    ReleaseCallbacks();
    TweenPool<Tween>::Instance().Release(*this);
}

} // namespace korvane::Tweening
