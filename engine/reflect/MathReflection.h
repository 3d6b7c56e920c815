#pragma once
// How the engine's curve and gradient types list their fields, so components can hold them as
// editor-set fields.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/reflect/Reflector.h"

namespace engine {

void Reflect(Reflector& r, Keyframe& key);
void Reflect(Reflector& r, AnimationCurve& curve);
void Reflect(Reflector& r, GradientColorKey& key);
void Reflect(Reflector& r, GradientAlphaKey& key);
void Reflect(Reflector& r, Gradient& gradient);

} // namespace engine
