/*
 * Clamping, size formatting, random and layer-mask helpers that keep no state of their own. The
 * forms taking a reference compute through their NoRef twin or Mathf and assign the result back.
 */
#include "korvane/Core/NumberExtensions.h"

#include "engine/core/NumberFormat.h"
#include "engine/math/Mathf.h"

#include <array>
#include <bit>
#include <cmath>

namespace korvane::Core {

int IntegerExt::Clamp(int& i, int min, int max) { return i = ClampNoRef(i, min, max); }
int IntegerExt::ClampNoRef(int i, int min, int max) { return engine::Mathf::Clamp(i, min, max); }
int IntegerExt::Clamp0(int& i) { return i = Clamp0NoRef(i); }
int IntegerExt::Clamp0(int& i, int max) { return i = Clamp0NoRef(i, max); }
int IntegerExt::Clamp0NoRef(int i) { return i < 0 ? 0 : i; }
int IntegerExt::Clamp0NoRef(int i, int max) { return ClampNoRef(i, 0, max); }

int IntegerExt::MapAsIndex(int i, float step, int length) {
    // With step 2 and length 3, i = 7 gives 3.5, remainder 0.5, index 0; i = -1 gives -0.5 and so
    // index -1. Step and length must not be 0, as the result would then not be a finite number to
    // convert.
    return int(std::floor(std::fmod(double(i) / double(step), double(length))));
}

// 1536 bytes become 1.5 after one division and read "1.5KB" where the decimal separator is a
// point. Negative sizes never enter the loop and stay in Bytes.
std::string IntegerExt::FormatAsSize(std::int64_t bytes) {
    static constexpr std::array<const char*, 6> suffixes{"Bytes", "KB", "MB", "GB", "TB", "PB"};
    double value = double(bytes);
    std::size_t suffix = 0;
    // nearbyint rounds halves to even in the default rounding mode, so 512 bytes stay "512.0Bytes".
    while (suffix + 1 < suffixes.size() && std::nearbyint(value / 1024.0) >= 1.0) {
        value /= 1024.0;
        ++suffix;
    }
    const engine::NumberCulture& culture = engine::NumberCulture::Current();
    std::string text = engine::FormatFixed(value, {true, 1}, culture);
    // The pattern drops a zero decimal; the size always shows one.
    if (text.find(culture.decimalSeparator) == std::string::npos) {
        text += culture.decimalSeparator;
        text += '0';
    }
    return text + suffixes[suffix];
}

float SingleExt::Clamp(float& x, float min, float max) { return x = ClampNoRef(x, min, max); }
float SingleExt::ClampNoRef(float x, float min, float max) {
    return engine::Mathf::Clamp(x, min, max);
}
float SingleExt::Clamp01(float& x) { return x = engine::Mathf::Clamp01(x); }
float SingleExt::Root(float x, int n) { return std::pow(x, 1.0f / float(n < 2 ? 1 : n)); }

double RandomExt::NextFloat(RandomSource& random, double min, double max) {
    return NextDouble(random) * (max - min) + min;
}
// 1073741823 is 2^30 - 1, so values from 2^30 up are true.
bool RandomExt::NextBool(RandomSource& random) { return NextInt(random) > 1073741823; }

bool LayerMaskExt::ContainsLayer(engine::LayerMask mask, int layer) { return mask.Contains(layer); }
int LayerMaskExt::GetSingleLayer(engine::LayerMask mask) {
    // A mask of binary 1000 has bit width 4, hence layer 3; an empty mask has width 0, hence -1.
    return int(std::bit_width(std::uint32_t(mask.value()))) - 1;
}

} // namespace korvane::Core
