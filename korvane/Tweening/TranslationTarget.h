#pragma once
// What position and rotation modules move: the transform itself, or its rigid body through the
// physics step (MovePosition / MoveRotation).
#include <cstdint>

namespace korvane::Tweening {

enum class TranslationTarget : std::int32_t { Transform = 0, Rigidbody = 1 };

} // namespace korvane::Tweening
