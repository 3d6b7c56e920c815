#pragma once
// Small stateless helpers on integers, floats, random sources and layer masks that framework and
// game code share. The "NoRef" forms return the result; the others also store it in the argument.
#include "engine/scene/LayerMask.h"
#include "korvane/Core/RandomSource.h"

#include <cstdint>
#include <string>

namespace korvane::Core {

namespace IntegerExt {
int Clamp(int& i, int min, int max);
int ClampNoRef(int i, int min, int max);
int Clamp0(int& i);
int Clamp0(int& i, int max);
int Clamp0NoRef(int i);
int Clamp0NoRef(int i, int max);
// floor((i / step) mod length) in floating point; the modulo keeps the dividend's sign, so a
// negative i gives a negative index.
int MapAsIndex(int i, float step, int length);
// "1.5KB": divided by 1024 while the quotient rounds to at least 1, then with the current culture's
// group separator and exactly one decimal, followed by Bytes, KB, MB, GB, TB or PB. Sizes from
// 512 PB on are still written in PB.
std::string FormatAsSize(std::int64_t bytes);
} // namespace IntegerExt

namespace SingleExt {
float Clamp(float& x, float min, float max);
float ClampNoRef(float x, float min, float max);
float Clamp01(float& x);
// x^(1/n); n below 2 counts as 1, so the value comes back unchanged.
float Root(float x, int n);
} // namespace SingleExt

namespace RandomExt {
// Uniform in [min, max).
double NextFloat(RandomSource& random, double min, double max);
// Even odds: the upper half of the 31-bit range.
bool NextBool(RandomSource& random);
} // namespace RandomExt

namespace LayerMaskExt {
bool ContainsLayer(engine::LayerMask mask, int layer);
// The highest layer in the mask, which is the layer of a one-layer mask; -1 for an empty mask.
int GetSingleLayer(engine::LayerMask mask);
} // namespace LayerMaskExt

} // namespace korvane::Core
