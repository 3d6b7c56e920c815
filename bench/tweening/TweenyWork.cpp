/*
 * Drives tweeny tweens over a fixed number of slots and writes their results into the shared
 * benchmark targets. Start fills a slot with one tween for each module its mix entry asks for,
 * beginning at the target's current state, and Step passes the running slots to StepOne. That
 * writes the values, reports progress and, when a cycle ends, loops or stops the slot. Refill and
 * Shuffle put new work into stopped slots.
 */
#include "bench/tweening/TweenyWork.h"

#include "engine/math/AnimationCurve.h"

#include <cmath>
#include <cstdint>
#include <tuple>

namespace bench::tweening {

namespace {
const engine::AnimationCurve& CurveShape() {
    static const engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    return curve;
}

// The cast truncates, so 0.0004 s would come out as 0 ms; the floor of 1 keeps each segment longer
// than zero.
int Milliseconds(float seconds) { return std::max(1, static_cast<int>(seconds * 1000.f)); }

template <class Tweened> void ApplyEase(Tweened& tween, MixEase ease) {
    switch (ease) {
    case MixEase::Linear:
        tween.via(tweeny::easing::linear);
        break;
    case MixEase::QuadOut:
        tween.via(tweeny::easing::quadraticOut);
        break;
    case MixEase::CubicInOut:
        tween.via(tweeny::easing::cubicInOut);
        break;
    case MixEase::SineInOut:
        tween.via(tweeny::easing::sinusoidalInOut);
        break;
    case MixEase::BackOut:
        tween.via(tweeny::easing::backOut);
        break;
    case MixEase::Custom:
        tween.via([power = kCustomPower](float p, float a, float b) {
            return a + (b - a) * std::pow(p, power);
        });
        break;
    case MixEase::Curve:
        tween.via([curve = &CurveShape()](float p, float a, float b) {
            return a + (b - a) * curve->Evaluate(p);
        });
        break;
    }
}

template <class... Ts>
tweeny::tween<Ts...> Make(const MixEntry& mix, std::tuple<Ts...> from, std::tuple<Ts...> to) {
    auto tween = std::apply([](auto... v) { return tweeny::from(v...); }, from);
    // during and via act on the segment added last, so the holding segment must be finished before
    // the next to() call. Without a delay the movement is the only segment.
    if (mix.delay > 0) {
        std::apply([&](auto... v) { tween.to(v...); }, from);
        tween.during(Milliseconds(mix.delay)).via(tweeny::easing::linear);
    }
    std::apply([&](auto... v) { tween.to(v...); }, to);
    tween.during(Milliseconds(mix.duration));
    ApplyEase(tween, mix.ease);
    return tween;
}
} // namespace

TweenyWork::TweenyWork(MixTargets& targets, std::size_t count)
    : _targets(targets), _tweens(count) {}

void TweenyWork::Start(std::size_t index, const MixEntry& entry) {
    Running& tween = _tweens[index];
    tween = Running{};
    tween.mix = entry;
    // Uses the same rounded milliseconds as Make, so it matches tweeny's own progress where the
    // delay ends: 0.5 s of delay and 1.5 s of movement give 500 / 2000 = 0.25.
    tween.delayShare =
        entry.delay > 0
            ? static_cast<float>(Milliseconds(entry.delay)) /
                  static_cast<float>(Milliseconds(entry.delay) + Milliseconds(entry.duration))
            : 0.f;
    if (entry.modules & kValue)
        tween.value = Make(entry, std::tuple(_targets.values[index]), std::tuple(1.f));
    if (entry.modules & kPosition) {
        const engine::Vector3 from = _targets.TransformAt(index).position();
        const float f = static_cast<float>(index % 97);
        tween.position = Make(entry, std::tuple(from.x, from.y, from.z), std::tuple(f, 1.f, -f));
    }
    if (entry.modules & kColor) {
        const engine::Color from = _targets.MaterialAt(index).color();
        tween.color = Make(entry, std::tuple(from.r, from.g, from.b, from.a),
                           std::tuple(1.f, 0.5f, 0.25f, 1.f));
    }
    if (entry.onUpdate) {
        float* sink = &_targets.sinks[index];
        tween.onUpdate = [sink](float progress) { *sink += progress; };
    }
    if (entry.onComplete) {
        long* completed = &_targets.completed;
        tween.onComplete = [completed] { ++*completed; };
    }
    tween.running = true;
}

// A slot's tweens share one delay and duration and are stepped together, so the first one present
// speaks for the rest. The colour tween is read without a test: an entry must ask for at least one
// of the three modules.
float TweenyWork::LeadProgress(const Running& tween) const {
    if (tween.value) return tween.value->progress();
    if (tween.position) return tween.position->progress();
    return tween.color->progress();
}

void TweenyWork::Seek(Running& tween, float progress) {
    if (tween.value) tween.value->seek(progress, true);
    if (tween.position) tween.position->seek(progress, true);
    if (tween.color) tween.color->seek(progress, true);
}

void TweenyWork::Turn(Running& tween, bool backward) {
    tween.backward = backward;
    auto turn = [backward](auto& t) {
        if (t) backward ? t->backward() : t->forward();
    };
    turn(tween.value);
    turn(tween.position);
    turn(tween.color);
}

void TweenyWork::StepOne(std::size_t index, Running& tween, int dtMs) {
    if (tween.value) _targets.values[index] = tween.value->step(dtMs);
    if (tween.position) {
        const auto& p = tween.position->step(dtMs);
        _targets.TransformAt(index).SetPosition(engine::Vector3(p[0], p[1], p[2]));
    }
    if (tween.color) {
        const auto& c = tween.color->step(dtMs);
        _targets.MaterialAt(index).SetColor(MixTargets::ColorId(),
                                            engine::Color(c[0], c[1], c[2], c[3]));
    }
    const float progress = LeadProgress(tween);
    if (tween.onUpdate) tween.onUpdate(progress);
    // A backward pass ends at delayShare, not at 0, so the delay is not played in reverse. With a
    // share of 0.25 it runs from 1 down to 0.25.
    const bool cycleEnded = tween.backward ? progress <= tween.delayShare : progress >= 1.f;
    if (!cycleEnded) return;
    // cycle starts at 1, so loops counts passes: with 3, the first two ends carry on and the third
    // reaches onComplete. When turning round, each direction is a pass of its own.
    if (tween.mix.loop != MixLoop::None && tween.cycle < tween.mix.loops) {
        ++tween.cycle;
        if (tween.mix.loop == MixLoop::Restart)
            Seek(tween, tween.delayShare);
        else
            Turn(tween, !tween.backward);
        return;
    }
    if (tween.onComplete) tween.onComplete();
    tween.running = false;
}

void TweenyWork::Step(int dtMs) {
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i)
        if (_tweens[i].running) StepOne(i, _tweens[i], dtMs);
}

int TweenyWork::Refill(MixRandom& random) {
    int started = 0;
    for (std::size_t i = 0; i < _tweens.size(); ++i)
        if (!_tweens[i].running) {
            Start(i, DrawMix(random));
            ++started;
        }
    return started;
}

void TweenyWork::Shuffle(int frames) {
    // The fixed seed makes each call begin with the same draws.
    MixRandom random(0x5eed);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    const std::size_t count = _tweens.size();
    for (int f = 0; f < frames; ++f) {
        // Swings between 0.10 and 1.0, which gives an idle slot a chance of 0.5% to 5% to start in
        // a frame.
        const float wave = 0.55f + 0.45f * std::sin(static_cast<float>(f) * 0.05f);
        for (std::size_t i = 0; i < count; ++i)
            if (!_tweens[i].running && unit(random) < wave * 0.05f) {
                MixEntry entry = DrawMix(random);
                entry.duration = kStep * static_cast<float>(1 + random() % 120);
                entry.delay =
                    unit(random) < 0.25f ? kStep * static_cast<float>(random() % 30) : 0.f;
                Start(i, entry);
            }
        // Stops slots midway without calling onComplete: 5 draws a frame for 1000 slots, and none
        // below 200, so the modulo is not reached with a count of zero. A draw may hit an idle
        // slot.
        for (std::size_t s = 0; s < count / 200; ++s) _tweens[random() % count].running = false;
        Step(kStepMs);
    }
    for (Running& tween : _tweens) tween = Running{};
}

} // namespace bench::tweening
