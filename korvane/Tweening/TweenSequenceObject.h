#pragma once
// A data asset holding the inline tweens of a sequence and how they are combined.
#include "engine/assets/DataAsset.h"
#include "korvane/Tweening/InlineTween.h"
#include "korvane/Tweening/SequenceMode.h"

#include <vector>

namespace korvane::Tweening {

class TweenSequenceObject final : public engine::DataAsset {
public:
    SequenceMode GetSequenceMode() const { return _sequenceMode; }
    void SetSequenceMode(SequenceMode mode) { _sequenceMode = mode; }
    const std::vector<InlineTween>& InlineTweens() const { return _inlineTweens; }
    std::vector<InlineTween>& InlineTweens() { return _inlineTweens; }

    void Reflect(engine::Reflector& r) override {
        r.Field("_sequenceMode", _sequenceMode);
        r.Field("_inlineTweens", _inlineTweens);
    }

private:
    SequenceMode _sequenceMode = SequenceMode::Sequential;
    std::vector<InlineTween> _inlineTweens = InlineTween::DefaultArray();
};

} // namespace korvane::Tweening
