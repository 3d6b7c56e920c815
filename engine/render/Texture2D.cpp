#include "engine/render/Texture2D.h"

#include "engine/core/Exception.h"
#include "engine/render/FieldError.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::Texture2D, engine::DataAsset, "Texture2D", "engine.Texture2D", "engine");

namespace engine {

Texture2D::Texture2D() { SetName("Texture2D"); }

Texture2D::Texture2D(int width, int height) : Texture2D() {
    if (width <= 0 || height <= 0)
        throw ArgumentOutOfRangeException("A texture needs a positive width and height.", width <= 0 ? "width" : "height");
    _width = width;
    _height = height;
    _pixels.assign(std::size_t(width) * std::size_t(height), Color32{255, 255, 255, 255});
}

std::size_t Texture2D::Index(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        throw ArgumentOutOfRangeException("The pixel is outside the texture.", x < 0 || x >= _width ? "x" : "y");
    return std::size_t(y) * std::size_t(_width) + std::size_t(x);
}

Color32 Texture2D::GetPixel(int x, int y) const { return _pixels[Index(x, y)]; }

void Texture2D::SetPixel(int x, int y, Color32 colour) {
    _pixels[Index(x, y)] = colour;
    ++_version;
}

void Texture2D::Reflect(Reflector& r) {
    // A data file gives a plain coloured texture: its size and one colour.
    int width = _width, height = _height;
    Color colour = _pixels.empty() ? Color::White() : ToColor(_pixels.front());
    r.Field("width", width);
    r.Field("height", height);
    r.Field("color", colour);
    if (r.Reading()) {
        if (width <= 0 || height <= 0)
            FailField(*this, width <= 0 ? "width" : "height", "a texture needs a positive width and height");
        _width = width;
        _height = height;
        _pixels.assign(std::size_t(width) * std::size_t(height), ToColor32(colour));
        ++_version;
    }
}

} // namespace engine
