/*
 * Turns entries of the tween mix into real tweens and keeps a per-frame engine supplied with them.
 * Build assembles a tween from an entry, Push hands it to the engine and remembers its handle by
 * index, and Refill and Shuffle create tweens through Push. The handles and the write targets are
 * both indexed by tween, so an index must stay below kMaxTweens. Time advances only when someone
 * calls UpdateTweens on the engine from Frame.
 */
#include "bench/tweening/KorvaneWork.h"

#include "engine/math/AnimationCurve.h"
#include "korvane/Tweening/ColorModule.h"
#include "korvane/Tweening/EaseAggregator.h"
#include "korvane/Tweening/PositionModule.h"
#include "korvane/Tweening/Tween.h"
#include "korvane/Tweening/TweenEngines.h"
#include "korvane/Tweening/TweenPool.h"
#include "korvane/Tweening/ValueModule.h"

#include <cmath>

namespace bench::tweening {

using namespace korvane::Tweening;

namespace {
// t is not clamped: an ease that overshoots, such as Back::Out, passes the end value (0 to 1 at t
// = 1.1 gives 1.1).
float Lerp(float from, float to, float t) { return from + (to - from) * t; }

const EaseAggregator& Curve() {
    static const EaseAggregator curve(engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
    return curve;
}
} // namespace

KorvaneWork& KorvaneWork::Shared() {
    static KorvaneWork work;
    return work;
}

// The handle table gets its full size here, so Push never grows it. The runtime comes before the
// settings and engines, and the targets last, because Make creates game objects, which need the
// run.
KorvaneWork::KorvaneWork() : _handles(kMaxTweens) {
    // The pools outlive the run, which releases its tweens into them when it ends.
    TweenPool<Tween>::Instance();
    engine::RuntimeOptions options;
    options.fixedFrameTime = kStep;
    _runtime = std::make_unique<engine::Runtime>(options);
    _settings = std::make_unique<TweeningProjectSettings>();
    _settings->_updateCapacity = kMaxTweens;
    _settings->OnEnable();
    TweenEngines::InitRuntimeEngines();
    targets.Make();
}

EngineBase& KorvaneWork::Frame() {
    return static_cast<EngineBase&>(TweenEngines::GetEngine(UpdateType::Frame));
}

// Returns a tween that is not yet running. The callbacks keep raw pointers into the vectors of
// targets, which therefore must not be resized while tweens live. Module bits are tested
// independently, so one tween can carry all three.
TweenHandle KorvaneWork::Build(std::size_t index, const MixEntry& entry) {
    TweenHandle handle = Tween::Create(entry.duration, entry.delay);
    switch (entry.ease) {
    case MixEase::Linear:
        break;
    case MixEase::QuadOut:
        handle.SetEase(&Easing::Quadratic::Out);
        break;
    case MixEase::CubicInOut:
        handle.SetEase(&Easing::Cubic::InOut);
        break;
    case MixEase::SineInOut:
        handle.SetEase(&Easing::Sinusoidal::InOut);
        break;
    case MixEase::BackOut:
        handle.SetEase(&Easing::Back::Out);
        break;
    case MixEase::Custom:
        handle.SetEase(
            TweenDelegates::Ease([power = kCustomPower](float k) { return std::pow(k, power); }));
        break;
    case MixEase::Curve:
        handle.SetEase(Curve());
        break;
    }
    if (entry.loop != MixLoop::None) {
        handle.SetLoopType(entry.loop == MixLoop::Restart ? LoopType::Repeat : LoopType::PingPong);
        handle.SetMaxLoopCount(entry.loops);
    }
    if (entry.modules & kValue) {
        float* value = &targets.values[index];
        handle.AddModule(ValueModule<float>::Get([value] { return *value; },
                                                 [value](float v) { *value = v; }, &Lerp, 1.f));
    }
    if (entry.modules & kPosition) {
        // Spreads the end positions over 97 values: index 100 gives f = 3 and the end point (3, 1,
        // -3).
        const float f = static_cast<float>(index % 97);
        handle.AddModule(PositionModule::Get(targets.TransformAt(index),
                                             PositionAggregator(engine::Vector3(f, 1, -f))));
    }
    if (entry.modules & kColor)
        handle.AddModule(ColorModule::Get(targets.MaterialAt(index),
                                          ColorAggregator(engine::Color(1, 0.5f, 0.25f, 1))));
    if (entry.onUpdate) {
        float* sink = &targets.sinks[index];
        handle.AddOnUpdate([sink](float progress) { *sink += progress; });
    }
    if (entry.onComplete) {
        long* completed = &targets.completed;
        handle.AddOnComplete([completed] { ++*completed; });
    }
    return handle;
}

// Overwriting a handle does not stop the tween it referred to: that one runs on in the engine
// until its own end or ReleaseAll.
void KorvaneWork::Push(std::size_t index, const MixEntry& entry) {
    TweenHandle handle = Build(index, entry);
    handle.Push(UpdateType::Frame);
    _handles[index] = handle;
}

// Draws from random only for slots whose tween has ended, so the sequence of entries depends on
// which tweens end when.
int KorvaneWork::Refill(std::size_t count, MixRandom& random) {
    int pushed = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (!_handles[i].IsAlive()) {
            Push(i, DrawMix(random));
            ++pushed;
        }
    return pushed;
}

void KorvaneWork::Shuffle(std::size_t peak, int frames) {
    ReleaseAll();
    MixRandom random(0x5eed);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    EngineBase& frame = Frame();
    for (int f = 0; f < frames; ++f) {
        // The number alive wanders between a tenth of the peak and the peak.
        const float wave = 0.55f + 0.45f * std::sin(static_cast<float>(f) * 0.05f);
        // For a peak of 64000, frame 0 has a wave of 0.55, so the target lies between 31680 and
        // 35200. When more than the target are running, none are created and the number falls as
        // tweens end.
        const auto target = static_cast<std::size_t>(static_cast<float>(peak) * wave *
                                                     (0.9f + 0.1f * unit(random)));
        for (std::size_t live = static_cast<std::size_t>(frame.RunningCount()); live < target;
             ++live) {
            const auto index = static_cast<std::size_t>(random() % peak);
            MixEntry entry = DrawMix(random);
            // Whole steps replace the drawn times: 1 to 120 steps of duration and, for about a
            // quarter, a delay of 0 to 29 steps. Loops from the mix are kept.
            entry.duration = kStep * static_cast<float>(1 + random() % 120);
            entry.delay = unit(random) < 0.25f ? kStep * static_cast<float>(random() % 30) : 0.f;
            Push(index, entry);
        }
        // A few are stopped before their end, as a level stops the tweens of what it removes.
        for (int s = 0; s < static_cast<int>(peak / 200); ++s)
            _handles[random() % peak].StopIfAlive();
        frame.UpdateTweens(kStep, kStep);
    }
    ReleaseAll();
}

// The step of zero length lets the engine release what StopAll stopped, without advancing time.
void KorvaneWork::ReleaseAll() {
    Frame().StopAll(false);
    Frame().UpdateTweens(0, 0);
}

} // namespace bench::tweening
