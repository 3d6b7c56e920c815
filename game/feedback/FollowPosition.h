#pragma once
// Keeps its object where another one is, after every per-frame update has moved that one (a
// shadow or a marker riding on a moving object).
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class FollowPosition final : public engine::Component {
public:
    engine::Ref<engine::Transform> _followPosition;

    void Reflect(engine::Reflector& r) override;

protected:
    void LateUpdate() override;
};

} // namespace game
