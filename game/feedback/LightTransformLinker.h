#pragma once
// Turns a light with the object it follows (the camera) while the run is on: between the begin
// and the stop events its heading is the reference's world heading plus the heading it started
// with; its own tilt (x and z) stays.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "korvane/MVVM/ComponentReference.h"
#include "korvane/MVVM/Event.h"

namespace game {

class LightTransformLinker final : public engine::Component {
public:
    korvane::MVVM::ComponentReference<engine::Transform> _reference;
    korvane::MVVM::Event<> _beginFollowEvent;
    korvane::MVVM::Event<> _stopFollowEvent;
    // The light's own world heading, taken before its first frame.
    float _startYRotation = 0;
    bool _isFollowing = false;

    void Reflect(engine::Reflector& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void BeginFollow() { _isFollowing = true; }
    void StopFollow() { _isFollowing = false; }

    // The event assets subscribed to, so that disabling removes exactly those subscriptions even
    // if the references were re-pointed since; an empty reference subscribes nothing.
    engine::Ref<korvane::MVVM::DataModelEvent<>> _subscribedBegin;
    engine::Ref<korvane::MVVM::DataModelEvent<>> _subscribedStop;
};

} // namespace game
