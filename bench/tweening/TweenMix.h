#pragma once
// The mix of tweens a level runs, drawn from a seeded generator so that ours and tweeny get the
// same work: several eases (presets, a custom function, a designer curve), one to three modules
// of the kinds the framework's modules use (a value through a setter, a transform's position, a
// material's colour), update and completion callbacks, delays and loops.
#include <cstdint>
#include <random>

namespace bench::tweening {

enum class MixEase : std::uint8_t {
    Linear,
    QuadOut,
    CubicInOut,
    SineInOut,
    BackOut,
    Custom,
    Curve
};
enum class MixLoop : std::uint8_t { None, Restart, PingPong };

// Module bits.
inline constexpr std::uint8_t kValue = 1, kPosition = 2, kColor = 4;

struct MixEntry {
    float duration = 1;
    float delay = 0;
    MixLoop loop = MixLoop::None;
    int loops = 1; // cycles in all, for a looping tween
    MixEase ease = MixEase::Linear;
    std::uint8_t modules = kValue;
    bool onUpdate = false;
    bool onComplete = false;
};

using MixRandom = std::mt19937;

inline MixEntry DrawMix(MixRandom& random) {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    MixEntry entry;
    entry.duration = 0.5f + 2.5f * unit(random);
    if (unit(random) < 0.25f) entry.delay = 0.05f + 0.45f * unit(random);
    if (const float loop = unit(random); loop < 0.15f) {
        entry.loop = loop < 0.075f ? MixLoop::Restart : MixLoop::PingPong;
        entry.loops = 2 + static_cast<int>(random() % 3);
    }
    // 35 % linear, 45 % presets, 10 % a custom function, 10 % a curve.
    const float ease = unit(random);
    entry.ease = ease < 0.35f   ? MixEase::Linear
                 : ease < 0.50f ? MixEase::QuadOut
                 : ease < 0.62f ? MixEase::CubicInOut
                 : ease < 0.72f ? MixEase::SineInOut
                 : ease < 0.80f ? MixEase::BackOut
                 : ease < 0.90f ? MixEase::Custom
                                : MixEase::Curve;
    // 45 % a value, 20 % a position, 10 % a colour, 15 % value + position, 10 % all three.
    const float modules = unit(random);
    entry.modules = modules < 0.45f   ? kValue
                    : modules < 0.65f ? kPosition
                    : modules < 0.75f ? kColor
                    : modules < 0.90f ? std::uint8_t(kValue | kPosition)
                                      : std::uint8_t(kValue | kPosition | kColor);
    entry.onUpdate = unit(random) < 0.20f;
    entry.onComplete = unit(random) < 0.25f;
    return entry;
}

// Both sides step 16 ms a frame (tweeny counts whole milliseconds).
inline constexpr float kStep = 0.016f;
inline constexpr int kStepMs = 16;

// The exponent of the custom ease (k^2.5), one curve for the curve ease.
inline constexpr float kCustomPower = 2.5f;

} // namespace bench::tweening
