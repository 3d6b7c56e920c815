#pragma once
// An image in memory (8-bit RGBA, rows bottom to top) that materials can name. Authored as a size
// with one colour, or with every pixel (rows bottom to top):
//   { "type": "Texture2D", "width": 2, "height": 2, "pixels": ["#FF0000", "#00FF00", "#0000FF",
//   "#FFFFFF"],
//     "filterMode": 0 }
#include "engine/assets/DataAsset.h"
#include "engine/math/Color.h"

#include <span>
#include <vector>

namespace engine {

// How a texture is sampled between its pixels. Content stores these numbers: never renumber.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class Texture2D final : public DataAsset {
public:
    Texture2D();
    // Throws ArgumentOutOfRangeException for a size that is not positive.
    Texture2D(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    // Throws ArgumentOutOfRangeException outside the image.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 colour);
    const std::vector<Color32>& pixels() const { return _pixels; }
    // Throws ArgumentException when the count is not width × height.
    void SetPixels(std::span<const Color32> pixels);
    // Bilinear unless set.
    FilterMode filterMode() const { return _filterMode; }
    void SetFilterMode(FilterMode mode);
    // Changes on every edit, so a back end knows when to upload again.
    std::uint64_t version() const { return _version; }

    void Reflect(Reflector& r) override;

private:
    std::size_t Index(int x, int y) const;
    int _width = 1;
    int _height = 1;
    std::vector<Color32> _pixels{Color32{255, 255, 255, 255}};
    FilterMode _filterMode = FilterMode::Bilinear;
    std::uint64_t _version = 0;
};

} // namespace engine
