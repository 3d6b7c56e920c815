/*
 * Registers the colour, the gradient and the mode with the reflector under their field names.
 */
#include "korvane/Tweening/ColorAggregator.h"

#include "engine/reflect/MathReflection.h"

namespace korvane::Tweening {

void ColorAggregator::Reflect(engine::Reflector& r) {
    r.Field("_color", _color);
    r.Field("_gradient", _gradient);
    r.Field("_colorMode", _colorMode);
}

} // namespace korvane::Tweening
