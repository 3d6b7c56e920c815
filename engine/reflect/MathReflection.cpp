#include "engine/reflect/MathReflection.h"

namespace engine {

void Reflect(Reflector& r, Keyframe& key) {
    r.Field("time", key.time);
    r.Field("value", key.value);
    r.Field("inTangent", key.inTangent);
    r.Field("outTangent", key.outTangent);
}

void Reflect(Reflector& r, AnimationCurve& curve) {
    r.Field("keys", curve.keys);
    if (r.Reading()) curve.SetKeys(std::move(curve.keys));
}

void Reflect(Reflector& r, GradientColorKey& key) {
    r.Field("color", key.color);
    r.Field("time", key.time);
}

void Reflect(Reflector& r, GradientAlphaKey& key) {
    r.Field("alpha", key.alpha);
    r.Field("time", key.time);
}

void Reflect(Reflector& r, Gradient& gradient) {
    r.Field("colorKeys", gradient.colorKeys);
    r.Field("alphaKeys", gradient.alphaKeys);
    r.Field("mode", gradient.mode);
    if (r.Reading()) gradient.SetKeys(std::move(gradient.colorKeys), std::move(gradient.alphaKeys));
}

} // namespace engine
