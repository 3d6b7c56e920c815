#pragma once
// Puts how far the carrier has come into float properties once a frame, after it moved: the
// distance along the smoothed track and the share of the track's length (0 to 1), for a HUD's
// texts and bars. Either property may be left empty.
//   { "type": "TrackProgressPublisher", "_movement": "#carrier",
//     "_distance": { "_property": "models/StressHud.asset.json#distance" },
//     "_share": { "_property": "models/StressHud.asset.json#share" } }
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "korvane/MVVM/Property.h"

namespace game {

class ForwardMovement;

class TrackProgressPublisher final : public engine::Component {
public:
    engine::Ref<ForwardMovement> _movement;
    korvane::MVVM::Property<float> _distance;
    korvane::MVVM::Property<float> _share;

    void Reflect(engine::Reflector& r) override;

protected:
    void LateUpdate() override;
};

} // namespace game
