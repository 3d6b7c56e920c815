#pragma once
// Helpers on vectors, colours and bounds that framework and game code share. The reference forms
// store the result in the argument and also return it.
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "korvane/Core/RandomSource.h"

#include <optional>
#include <string>

namespace korvane::Core {

namespace VectorExt {
// The three components with `digits` decimals each, separated by single spaces.
std::string ToString(engine::Vector3 vector, int digits);
// Each component truncated toward zero.
engine::Vector3Int ToInt(engine::Vector3 vector);
engine::Vector2Int ToInt(engine::Vector2 vector);
// A float in [range.x, range.y).
float GetRandom(engine::Vector2 range, RandomSource& random = SharedRandom());
// An integer in range.x..range.y, both included (the ends may come in either order).
int GetRandom(engine::Vector2Int range, RandomSource& random = SharedRandom());
engine::Vector3 ToVector3(engine::Vector2 vector, float z = 0.0f);
engine::Vector3 Clamp(engine::Vector3& vector, float min, float max);
engine::Vector2 Clamp(engine::Vector2& vector, float min, float max);
engine::Vector3 Clamp1(engine::Vector3& vector);
engine::Vector2 Clamp1(engine::Vector2& vector);
// Every component differs by less than tolerance.
bool Approximately(engine::Vector3 a, engine::Vector3 b, float tolerance);
// The quadratic Bézier curve from start to end pulled towards `highest`; t is clamped to 0..1.
engine::Vector3 Parabola(engine::Vector3 start, engine::Vector3 highest, engine::Vector3 end,
                         float t);
engine::Vector3 ParabolaUnclamped(engine::Vector3 start, engine::Vector3 highest,
                                  engine::Vector3 end, float t);
engine::Vector3 Abs(engine::Vector3& vector);
engine::Vector3 AbsNoRef(engine::Vector3 vector);
} // namespace VectorExt

namespace ColorExt {
// Each channel that is given replaces the colour's.
engine::Color With(engine::Color color, std::optional<float> r = {}, std::optional<float> g = {},
                   std::optional<float> b = {}, std::optional<float> a = {});
// Each channel that is given multiplies the colour's; the result is opaque (alpha 1).
engine::Color Mult(engine::Color color, std::optional<float> r, std::optional<float> g = {},
                   std::optional<float> b = {});
engine::Color Mult(engine::Color color, float by);
} // namespace ColorExt

namespace BoundsExt {
// toCheck lies wholly inside bounds (touching faces count as inside).
bool Encapsulates(const engine::Bounds& bounds, const engine::Bounds& toCheck);
} // namespace BoundsExt

} // namespace korvane::Core
