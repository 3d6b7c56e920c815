#pragma once
// Drives one blend-shape weight of a skinned mesh from its value at activation to a target in
// 0..100. Progress is clamped here, so overshooting eases never leave that segment.
#include "engine/core/Ref.h"
#include "korvane/Tweening/TweenModule.h"

#include <cstdint>

namespace engine {
class SkinnedMeshRenderer;
}

namespace korvane::Tweening {

class BlendShapeModule final : public TweenModule<BlendShapeModule> {
public:
    static PooledModule<BlendShapeModule> Get(engine::SkinnedMeshRenderer& renderer, int shapeIndex,
                                              float targetValue);

    bool RelativeValues() const override { return false; }
    void OnUpdate(float tweenProgress) override;
    void CopyValuesTo(BlendShapeModule& to) const override;
    void Reflect(engine::Reflector& r) override;

    std::int32_t _shapeIndex = 0;
    float _targetValue = 0;
    engine::Ref<engine::SkinnedMeshRenderer> _target;

protected:
    void Activate() override;

private:
    float _startValue = 0;
};

} // namespace korvane::Tweening
