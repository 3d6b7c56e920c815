#pragma once
// Keeps the hole's size on the line the battery count sets: MinSize at zero batteries,
// ChangeCoefficient more per battery, never above MaxSize. The count's two change events call
// UpdateSizeShort (at once) and UpdateSizeLong (animated).
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "korvane/MVVM/Property.h"
#include "korvane/Tweening/TweenHandle.h"

#include <cstdint>

namespace engine {
class Transform;
}

namespace game {

class HoleSizeChanger final : public engine::Component {
public:
    engine::Ref<engine::Transform> _hole; // its local scale is the hole's size
    korvane::MVVM::Property<float> MinSize;
    korvane::MVVM::Property<float> MaxSize;
    float ChangeCoefficient = 0;                              // size per battery
    float _tweenChangeSizeTime = 0;                           // seconds of an animated change
    korvane::MVVM::Property<std::int32_t> _startBatteryCount; // the saved start of a run
    korvane::Tweening::TweenHandle _tweenHandle;              // the last size tween

    // MinSize + ChangeCoefficient × count, unclamped.
    float SizeFor(std::int32_t count) const;

    // Sets the size at once, clamped to MinSize..MaxSize on every axis.
    void UpdateSizeShort();
    // Tweens the size over _tweenChangeSizeTime, clamped at MaxSize only: a count below zero
    // shrinks the hole below MinSize. A tween still running is left to run beside the new one.
    void UpdateSizeLong();

    void Reflect(engine::Reflector& r) override;

protected:
    // A run starts from the saved start count.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
