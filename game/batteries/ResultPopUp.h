#pragma once
// The number that rises over the hole when a collection window is applied: the positive or the
// negative variant (both inactive in the template) shows the amount, the pop-up rises for 1.9 s
// and is destroyed after 2 s.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "korvane/Tweening/TweenHandle.h"

namespace engine {
class TextMesh;
class Transform;
} // namespace engine

namespace game {

class ResultPopUp final : public engine::Component {
public:
    static constexpr float RISE_DURATION = 1.9f;
    static constexpr float LIFETIME = 2.0f;
    static constexpr engine::Vector3 RISE_TO{0, 20, 0}; // local position at the end of the rise

    engine::Ref<engine::TextMesh> TextPositive;
    engine::Ref<engine::TextMesh> TextNegative;
    engine::Ref<engine::Transform> PositiveTransform;
    engine::Ref<engine::Transform> NegativeTransform;
    korvane::Tweening::TweenHandle _tweenHandle;

    // Activates the variant for the sign and shows `amount` on it (without a sign).
    void Show(bool positive, int amount);

    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
    void OnDisable() override;
};

} // namespace game
