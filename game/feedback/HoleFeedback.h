#pragma once
// The hole's rim flashes when the battery count changes: good (green-white) on a rise, bad (red)
// on a fall. A flash sets the rim slot's emission colour, then plays the intensity curve over
// _feedbackDuration seconds of frame time; a new flash cuts the running one short and starts the
// curve again from its beginning.
//   { "type": "HoleFeedback", "_holeMaterial": { "SlotIndex": 0, "Renderer": "#hole/Rim" },
//     "_feedbackDuration": 0.3, "_colorFeedbackCurve": ... }
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "game/feedback/MaterialSlot.h"
#include "korvane/Tweening/TweenHandle.h"

namespace game {

class HoleFeedback final : public engine::Component {
public:
    // Properties of the rim shader.
    static constexpr const char* EMISSION_FEEDBACK_COLOR = "_EmissionFeedbackColor";
    static constexpr const char* FEEDBACK_ITENSITY_PROPERTY = "_FeedbackIntensity";

    MaterialSlot<engine::MeshRenderer> _holeMaterial;
    engine::Color _goodColor{1, 1, 1, 1};
    engine::Color _badColor{1, 0, 0, 1};
    float _feedbackDuration = 0.3f;
    // Intensity over the flash (0..1); up and back down unless the scene draws another.
    engine::AnimationCurve _colorFeedbackCurve{{{0, 0, 0, 0}, {0.25f, 1, 0, 0}, {1, 0, 0, 0}}};

    void GoodFeedback() { Flash(_goodColor); }
    void BadFeedback() { Flash(_badColor); }

    // The running flash (empty before the first one and once it ended).
    const korvane::Tweening::TweenHandle& ColorFeedbackTween() const { return _colorFeedbackTween; }

    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Flash(engine::Color color);

    korvane::Tweening::TweenHandle _colorFeedbackTween;
};

} // namespace game
