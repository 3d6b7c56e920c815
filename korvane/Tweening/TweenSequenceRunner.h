#pragma once
// Runs a sequence of tweens given as tween assets, a sequence asset, or inline tweens; elements
// not enabled in the sequence are left out.
#include "engine/core/Ref.h"
#include "korvane/Tweening/InlineTween.h"
#include "korvane/Tweening/SequenceMode.h"
#include "korvane/Tweening/TweenModulesCache.h"
#include "korvane/Tweening/TweenObject.h"
#include "korvane/Tweening/TweenRunnerBase.h"
#include "korvane/Tweening/TweenSequenceHandle.h"
#include "korvane/Tweening/TweenSequenceObject.h"

#include <cstdint>
#include <vector>

namespace korvane::Tweening {

class TweenSequenceRunner final : public TweenRunnerBase {
public:
    enum class TweenSourceType : std::int32_t {
        TweenObjects = 0,
        SequenceObject = 1,
        InlineTween = 2
    };

    // A new sequence (not pushed). Throws ArgumentOutOfRangeException for an unknown source and
    // InvalidOperationException for a missing sequence asset.
    TweenSequenceHandle ConstructTween();

    TweenSourceType SourceType() const { return _tweenSourceType; }
    void SetSourceType(TweenSourceType source) { _tweenSourceType = source; }
    std::vector<engine::Ref<TweenObject>>& TweenObjects() { return _tweenObjects; }
    Tweening::TweenSequenceObject* GetTweenSequenceObject() const {
        return _tweenSequenceObject.Get();
    }
    void SetTweenSequenceObject(Tweening::TweenSequenceObject* sequence) {
        _tweenSequenceObject = sequence;
    }
    Tweening::SequenceMode GetSequenceMode() const { return _sequenceMode; }
    void SetSequenceMode(Tweening::SequenceMode mode) { _sequenceMode = mode; }
    std::vector<InlineTween>& InlineTweens() { return _inlineTweens; }

    void Reflect(engine::Reflector& r) override;

protected:
    void Init() override;
    ITweenHandle& GetHandle() override { return _tweenSequenceHandle; }
    void Run_Internal() override;

private:
    // The elements in order, whatever the source: base data and whether each is enabled.
    struct Element {
        const BaseTweenData* baseData;
        bool enabled;
    };
    std::vector<Element> Elements() const;

    TweenSourceType _tweenSourceType = TweenSourceType::TweenObjects;
    engine::Ref<Tweening::TweenSequenceObject> _tweenSequenceObject;
    std::vector<engine::Ref<TweenObject>> _tweenObjects;
    std::vector<InlineTween> _inlineTweens = InlineTween::DefaultArray();
    Tweening::SequenceMode _sequenceMode = Tweening::SequenceMode::Parallel;
    TweenSequenceHandle _tweenSequenceHandle = TweenSequenceHandle::Empty();
    std::vector<TweenModulesCache> _tweenModuelsCache;
};

} // namespace korvane::Tweening
