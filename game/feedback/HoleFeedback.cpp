/*
 * Flashes one material slot by setting a colour once and then writing an intensity on each tween
 * update. The good and bad variants differ only in the colour they pass to Flash.
 */
#include "game/feedback/HoleFeedback.h"

#include "engine/reflect/MathReflection.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/Reflector.h"
#include "game/GameRegistration.h"
#include "korvane/Tweening/Tween.h"

namespace game {

using korvane::Tweening::Tween;
using korvane::Tweening::UpdateType;

// Zero intensity keeps the rim dark until the first flash.
void HoleFeedback::Start() {
    _holeMaterial.SetFloat(0, FEEDBACK_ITENSITY_PROPERTY);
    _holeMaterial.SetColor(_goodColor, EMISSION_FEEDBACK_COLOR);
}

void HoleFeedback::Flash(engine::Color color) {
    // The old tween must stop first, or two of them would write the same intensity.
    _colorFeedbackTween.StopIfAlive(false);
    _holeMaterial.SetColor(color, EMISSION_FEEDBACK_COLOR);
    _colorFeedbackTween = Tween::Create(_feedbackDuration);
    // Linear easing leaves the shape to the curve. With the defaults the peak comes at progress
    // 0.25, 0.075 seconds in, and the intensity is back at zero after 0.3.
    _colorFeedbackTween.SetEase(&korvane::Tweening::Easing::Linear)
        .AddOnUpdate([this](float progress) {
            _holeMaterial.SetFloat(_colorFeedbackCurve.Evaluate(progress),
                                   FEEDBACK_ITENSITY_PROPERTY);
        });
    _colorFeedbackTween.Push(UpdateType::Frame);
}

// The flash's update writes through this component: it must not outlive it.
void HoleFeedback::OnDisable() { _colorFeedbackTween.StopIfAlive(false); }

void HoleFeedback::Reflect(engine::Reflector& r) {
    r.Field("_holeMaterial", _holeMaterial);
    r.Field("_goodColor", _goodColor);
    r.Field("_badColor", _badColor);
    r.Field("_feedbackDuration", _feedbackDuration);
    r.Field("_colorFeedbackCurve", _colorFeedbackCurve);
}

} // namespace game

GAME_REGISTER_COMPONENT(game::HoleFeedback);
ENGINE_REGISTER_METHOD(game::HoleFeedback, GoodFeedback);
ENGINE_REGISTER_METHOD(game::HoleFeedback, BadFeedback);
