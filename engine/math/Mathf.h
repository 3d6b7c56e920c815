#pragma once
// Scalar maths in single precision with the conventions game code relies on: angles in degrees,
// Lerp clamps its parameter, Sign(0) is 1, rounding to an integer sends halves to the even
// neighbour.
#include <limits>
#include <type_traits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159274f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// The smallest positive float (a denormal), as Approximately uses it.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

// The type comes from value alone, so Clamp(speed, 0, 1) clamps a float speed.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
    return value < min ? min : (value > max ? max : value);
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Where value lies between a and b as 0..1 (clamped); 0 when a == b.
float InverseLerp(float a, float b, float value);
// Lerp of angles in degrees along the shorter way round (so 350 → 10 passes through 0).
float LerpAngle(float a, float b, float t);

// Moves current towards target by at most maxDelta without overshooting; a negative maxDelta
// moves away.
float MoveTowards(float current, float target, float maxDelta);
// MoveTowards for angles in degrees, going the shorter way round.
float MoveTowardsAngle(float current, float target, float maxDelta);

// Relative comparison of floats: |a - b| < max(1e-6 × max(|a|, |b|), 8 × Epsilon).
bool Approximately(float a, float b);

// t wrapped into 0..length (like a modulo that is never negative).
float Repeat(float t, float length);
// t bouncing back and forth between 0 and length.
float PingPong(float t, float length);
// The shortest signed difference target - current in degrees, in -180..180.
float DeltaAngle(float current, float target);

// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// Halves go to the even neighbour (2.5 → 2, 3.5 → 4). The result must fit into an int.
float Round(float f);
int RoundToInt(float f);
int FloorToInt(float f);
int CeilToInt(float f);

// Hermite interpolation from `from` to `to` with zero slope at both ends; t is clamped to 0..1.
float SmoothStep(float from, float to, float t);

// Critically damped approach of current to target taking about smoothTime seconds. velocity is the
// caller's state across calls (start it at 0); speed is limited to maxSpeed (Infinity for none);
// deltaTime is the step in seconds. Never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

} // namespace engine::Mathf
