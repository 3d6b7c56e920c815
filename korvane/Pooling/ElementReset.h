#pragma once
// What a component pool puts back on an instance it is given back, so that the instance it hands
// out next is as good as a fresh clone for what the game relies on: the element's local
// position, rotation and scale as cloned from the template, and its particle systems (in its
// whole tree) stopped with their particles cleared, without running their stop actions (the
// instance was put away, it did not finish). When it is handed out again, the systems that play
// on awake start playing, as a fresh clone's would. Everything else (fields the game changed,
// children it deactivated or moved) is the game's to set when it takes an element.
//
// Captured once per instance when it is made, so giving back and handing out search nothing.
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "korvane/Pooling/InstanceState.h"

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace korvane::Pooling {

class ElementReset final : public InstanceState {
public:
    // The element's object, right after it was cloned.
    explicit ElementReset(engine::GameObject& element);

    // On giving back.
    void Apply(engine::GameObject& element) const;
    // On handing out.
    void Restart() const;

private:
    engine::Vector3 _localPosition;
    engine::Quaternion _localRotation;
    engine::Vector3 _localScale;
    std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
};

} // namespace korvane::Pooling
