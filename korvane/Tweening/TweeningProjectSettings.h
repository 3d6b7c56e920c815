#pragma once
// The settings asset "Tweening": the capacities of the four tween engines.
#include "engine/reflect/Reflector.h"
#include "korvane/Core/ProjectSettingsAsset.h"

namespace korvane::Tweening {

class TweeningProjectSettings final : public Core::ProjectSettingsAsset<TweeningProjectSettings> {
public:
    int _updateCapacity = 500;
    int _fixedCapacity = 500;
    int _lateCapacity = 200;
    int _segmentedCapacity = 100;
    int _segmentSize = 50;

    // Slots of the per-frame engine.
    int UpdateCapacity() const { return _updateCapacity; }
    int FixedCapacity() const { return _fixedCapacity; }
    int LateCapacity() const { return _lateCapacity; }
    // The most segments of the segmented engine.
    int SegmentedCapacity() const { return _segmentedCapacity; }
    // Tweens per segment.
    int SegmentSize() const { return _segmentSize; }

    void Reflect(engine::Reflector& r) override {
        r.Field("_updateCapacity", _updateCapacity);
        r.Field("_fixedCapacity", _fixedCapacity);
        r.Field("_lateCapacity", _lateCapacity);
        r.Field("_segmentedCapacity", _segmentedCapacity);
        r.Field("_segmentSize", _segmentSize);
    }
};

} // namespace korvane::Tweening
