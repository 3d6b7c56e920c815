/*
 * Keeps an image as one array of pixels, row after row, whose length is width × height.
 * Single-pixel access goes through Index(), which checks the coordinates, while SetPixels() and
 * Reflect() check the whole count before replacing the array. Changes to the pixels or the filter
 * mode after construction raise the version, which is how a user of the texture can tell that its
 * copy is out of date.
 */
#include "engine/render/Texture2D.h"

#include "engine/core/Exception.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/FieldError.h"

#include <algorithm>
#include <string>

ENGINE_REGISTER_TYPE(engine::Texture2D, engine::DataAsset, "Texture2D", "engine.Texture2D",
                     "engine");

namespace engine {

Texture2D::Texture2D() { SetName("Texture2D"); }

// Starts as the default 1 × 1 white texture, which also sets the name, and takes the requested
// size once it has been checked.
Texture2D::Texture2D(int width, int height) : Texture2D() {
    if (width <= 0 || height <= 0)
        throw ArgumentOutOfRangeException("A texture needs a positive width and height.",
                                          width <= 0 ? "width" : "height");
    _width = width;
    _height = height;
    _pixels.assign(std::size_t(width) * std::size_t(height), Color32{255, 255, 255, 255});
}

std::size_t Texture2D::Index(int x, int y) const {
    // Tested while still signed, since a negative value cast to size_t would become huge. In a
    // texture 4 wide, (1, 2) gives 2 × 4 + 1 = 9.
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        throw ArgumentOutOfRangeException("The pixel is outside the texture.",
                                          x < 0 || x >= _width ? "x" : "y");
    return std::size_t(y) * std::size_t(_width) + std::size_t(x);
}

Color32 Texture2D::GetPixel(int x, int y) const { return _pixels[Index(x, y)]; }

void Texture2D::SetPixel(int x, int y, Color32 colour) {
    _pixels[Index(x, y)] = colour;
    ++_version;
}

void Texture2D::SetPixels(std::span<const Color32> pixels) {
    if (pixels.size() != _pixels.size())
        throw ArgumentException("The texture needs " + std::to_string(_pixels.size()) +
                                    " pixels (width × height), not " +
                                    std::to_string(pixels.size()) + ".",
                                "pixels");
    _pixels.assign(pixels.begin(), pixels.end());
    ++_version;
}

void Texture2D::SetFilterMode(FilterMode mode) {
    _filterMode = mode;
    // The filter mode counts as an edit, although no pixel changes.
    ++_version;
}

void Texture2D::Reflect(Reflector& r) {
    // A data file gives a plain coloured texture (its size and one colour) or every pixel.
    int width = _width, height = _height;
    Color colour = _pixels.empty() ? Color::White() : ToColor(_pixels.front());
    std::vector<Color> pixels;
    // The pixel list is filled when writing an image of more than one colour; otherwise it stays
    // empty and size and colour describe the image.
    if (!r.Reading() &&
        std::ranges::any_of(_pixels, [&](Color32 pixel) { return pixel != _pixels.front(); }))
        for (Color32 pixel : _pixels) pixels.push_back(ToColor(pixel));
    r.Field("width", width);
    r.Field("height", height);
    r.Field("color", colour);
    r.Field("pixels", pixels);
    r.Field("filterMode", _filterMode);
    if (r.Reading()) {
        if (width <= 0 || height <= 0)
            FailField(*this, width <= 0 ? "width" : "height",
                      "a texture needs a positive width and height");
        // Multiplied as size_t because the product can exceed an int: 50000 × 50000 is
        // 2,500,000,000.
        const std::size_t count = std::size_t(width) * std::size_t(height);
        if (!pixels.empty() && pixels.size() != count)
            FailField(*this, "pixels",
                      "a " + std::to_string(width) + " × " + std::to_string(height) +
                          " texture needs " + std::to_string(count) + " pixels, not " +
                          std::to_string(pixels.size()));
        _width = width;
        _height = height;
        // The colour fills the whole image first, so an empty pixel list leaves it plain and a
        // full list overwrites all of it.
        _pixels.assign(count, ToColor32(colour));
        for (std::size_t i = 0; i < pixels.size(); ++i) _pixels[i] = ToColor32(pixels[i]);
        ++_version;
    }
}

} // namespace engine
