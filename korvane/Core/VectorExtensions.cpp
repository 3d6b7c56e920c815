/*
 * Implements the vector, colour and bounds helpers, mostly as thin layers over glm and the
 * engine's maths. Forms that take a non-const reference overwrite the caller's vector and return a
 * copy of it, while the others leave their arguments alone. Short forms delegate to fuller ones,
 * so a change to Clamp also reaches Clamp1, and one to ParabolaUnclamped reaches Parabola.
 */
#include "korvane/Core/VectorExtensions.h"

#include "engine/math/Vectors.h"
#include "korvane/Core/NumberExtensions.h"

#include <fmt/format.h>

#include <algorithm>

namespace korvane::Core {

// The inner braces take the precision from the argument after each component, so the arguments
// must stay in value, digits pairs.
std::string VectorExt::ToString(engine::Vector3 vector, int digits) {
    return fmt::format("{:.{}f} {:.{}f} {:.{}f}", vector.x, digits, vector.y, digits, vector.z,
                       digits);
}
engine::Vector3Int VectorExt::ToInt(engine::Vector3 vector) { return engine::Vector3Int(vector); }
engine::Vector2Int VectorExt::ToInt(engine::Vector2 vector) { return engine::Vector2Int(vector); }

float VectorExt::GetRandom(engine::Vector2 range, RandomSource& random) {
    return float(RandomExt::NextFloat(random, range.x, range.y));
}
// uniform_int_distribution requires low <= high, hence the sorting: a range of (5, 2) draws from 2
// to 5.
int VectorExt::GetRandom(engine::Vector2Int range, RandomSource& random) {
    const auto [low, high] = std::minmax(range.x, range.y);
    return std::uniform_int_distribution<int>(low, high)(random);
}

engine::Vector3 VectorExt::ToVector3(engine::Vector2 vector, float z) {
    return {vector.x, vector.y, z};
}
engine::Vector3 VectorExt::Clamp(engine::Vector3& vector, float min, float max) {
    return vector = glm::clamp(vector, min, max);
}
engine::Vector2 VectorExt::Clamp(engine::Vector2& vector, float min, float max) {
    return vector = glm::clamp(vector, min, max);
}
engine::Vector3 VectorExt::Clamp1(engine::Vector3& vector) { return Clamp(vector, -1.0f, 1.0f); }
engine::Vector2 VectorExt::Clamp1(engine::Vector2& vector) { return Clamp(vector, -1.0f, 1.0f); }

// The comparison is strict, so with a tolerance of 0 even equal vectors give false.
bool VectorExt::Approximately(engine::Vector3 a, engine::Vector3 b, float tolerance) {
    return glm::all(glm::lessThan(glm::abs(a - b), engine::Vector3(tolerance)));
}

engine::Vector3 VectorExt::Parabola(engine::Vector3 start, engine::Vector3 highest,
                                    engine::Vector3 end, float t) {
    return ParabolaUnclamped(start, highest, end, std::clamp(t, 0.0f, 1.0f));
}
// Blends the two legs, then blends between the results. The curve passes through start and end but
// is only pulled towards highest: with heights 0, 4 and 0, t = 0.5 gives 2 on both legs and so 2,
// not 4.
engine::Vector3 VectorExt::ParabolaUnclamped(engine::Vector3 start, engine::Vector3 highest,
                                             engine::Vector3 end, float t) {
    return engine::LerpUnclamped(engine::LerpUnclamped(start, highest, t),
                                 engine::LerpUnclamped(highest, end, t), t);
}

engine::Vector3 VectorExt::Abs(engine::Vector3& vector) { return vector = glm::abs(vector); }
engine::Vector3 VectorExt::AbsNoRef(engine::Vector3 vector) { return glm::abs(vector); }

engine::Color ColorExt::With(engine::Color color, std::optional<float> r, std::optional<float> g,
                             std::optional<float> b, std::optional<float> a) {
    return {r.value_or(color.r), g.value_or(color.g), b.value_or(color.b), a.value_or(color.a)};
}
engine::Color ColorExt::Mult(engine::Color color, std::optional<float> r, std::optional<float> g,
                             std::optional<float> b) {
    return {color.r * r.value_or(1.0f), color.g * g.value_or(1.0f), color.b * b.value_or(1.0f),
            1.0f};
}
engine::Color ColorExt::Mult(engine::Color color, float by) { return Mult(color, by, by, by); }

// Testing two opposite corners is enough, because the boxes are aligned to the axes.
bool BoundsExt::Encapsulates(const engine::Bounds& bounds, const engine::Bounds& toCheck) {
    return bounds.Contains(toCheck.min()) && bounds.Contains(toCheck.max());
}

} // namespace korvane::Core
