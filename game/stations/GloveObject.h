#pragma once
// The glove's fist: it follows the spring's end every frame, and the wall it strikes plays its
// hit particle at HitPosition().
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class GloveObject final : public engine::Component {
public:
    engine::Ref<engine::Transform> _followObject;
    engine::Ref<engine::Transform> _hitPoint;
    engine::Ref<engine::Rigidbody> rb;

    engine::Vector3 HitPosition() const;

    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;
};

} // namespace game
