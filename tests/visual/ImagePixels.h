#pragma once
// Reading a captured screenshot: a pixel's colour and how much of a rectangle shows a colour.
// Image rows count from the top.
#include "engine/render/PngFile.h"

#include <cstddef>
#include <functional>

namespace engine::test {

struct Rgb {
    int r, g, b;
};

inline Rgb PixelFromTop(const Image& image, int x, int y) {
    const std::size_t at = (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

// How many pixels of [x0, x1) x [y0, y1) are wanted.
inline int CountPixels(const Image& image, int x0, int y0, int x1, int y1,
                       const std::function<bool(Rgb)>& wanted) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += wanted(PixelFromTop(image, x, y));
    return count;
}

// The share of the pixels of [x0, x1) x [y0, y1) that are wanted.
inline double Share(const Image& image, int x0, int y0, int x1, int y1,
                    const std::function<bool(Rgb)>& wanted) {
    return double(CountPixels(image, x0, y0, x1, y1, wanted)) / double((x1 - x0) * (y1 - y0));
}

} // namespace engine::test
