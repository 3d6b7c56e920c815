#pragma once
// A colour parameter given as a single colour or as a gradient over the tween's progress.
#include "engine/math/Gradient.h"
#include "engine/math/Types.h"
#include "engine/reflect/Reflector.h"

#include <cstdint>
#include <optional>

namespace korvane::Tweening {

enum class ColorMode : std::int32_t { Color = 0, Gradient = 1 };

class ColorAggregator {
public:
    ColorAggregator() = default;
    ColorAggregator(engine::Color color) : _color(color), _colorMode(ColorMode::Color) {}
    ColorAggregator(engine::Gradient gradient)
        : _color(0, 0, 0, 0), _gradient(std::move(gradient)), _colorMode(ColorMode::Gradient) {}
    ColorAggregator(engine::Color color, engine::Gradient gradient, ColorMode mode)
        : _color(color), _gradient(std::move(gradient)), _colorMode(mode) {}

    engine::Color Color() const { return _color; }
    ColorMode Mode() const { return _colorMode; }
    // The gradient in Gradient mode, else nothing.
    std::optional<engine::Gradient> GetGradientIfPossible() const {
        if (_colorMode == ColorMode::Gradient) return _gradient;
        return std::nullopt;
    }

    void Reflect(engine::Reflector& r);

private:
    engine::Color _color{0, 0, 0, 0};
    engine::Gradient _gradient;
    ColorMode _colorMode = ColorMode::Color;
};

} // namespace korvane::Tweening
