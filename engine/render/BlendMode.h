#pragma once
// How a transparent draw mixes with what lies behind it. Alpha: over it by the draw's alpha
// (smoke, soft spots). Additive: adds its colour times its alpha (sparks, fire, glows: never
// darkens). Content stores these numbers: never renumber.
namespace engine {

enum class BlendMode { Alpha = 0, Additive = 1 };

} // namespace engine
