#pragma once
// Runs one tween described inline or by a tween asset.
#include "engine/core/Ref.h"
#include "korvane/Tweening/BaseTweenData.h"
#include "korvane/Tweening/InlineTween.h"
#include "korvane/Tweening/TweenHandle.h"
#include "korvane/Tweening/TweenModulesCache.h"
#include "korvane/Tweening/TweenObject.h"
#include "korvane/Tweening/TweenRunnerBase.h"

#include <cstdint>

namespace korvane::Tweening {

class TweenRunner final : public TweenRunnerBase {
public:
    enum class TweenSourceType : std::int32_t { TweenObject = 0, InlineTween = 1 };

    // A new tween (not pushed) from the runner's source and blackboard. Throws
    // ArgumentOutOfRangeException for an unknown source and InvalidOperationException for a
    // missing tween asset without overridden base data.
    TweenHandle ConstructTween();

    TweenSourceType SourceType() const { return _tweenSource; }
    void SetSourceType(TweenSourceType source) { _tweenSource = source; }
    Tweening::TweenObject* GetTweenObject() const { return _tweenObject.Get(); }
    void SetTweenObject(Tweening::TweenObject* tweenObject) { _tweenObject = tweenObject; }
    bool OverrideBaseData() const { return _overrideBaseData; }
    void SetOverrideBaseData(bool overrideBaseData) { _overrideBaseData = overrideBaseData; }
    BaseTweenData& OverridedBaseData() { return _baseData; }
    const BaseTweenData& InlineBaseData() const { return _inlineTween.BaseData(); }
    Tweening::InlineTween& GetInlineTween() { return _inlineTween; }
    TweenEventList& TweenNewLoopStarted() { return _newLoopCallback; }

    void Reflect(engine::Reflector& r) override;

protected:
    void Init() override;
    ITweenHandle& GetHandle() override { return _tweenHandle; }
    void Run_Internal() override;

private:
    TweenSourceType _tweenSource = TweenSourceType::TweenObject;
    engine::Ref<Tweening::TweenObject> _tweenObject;
    Tweening::InlineTween _inlineTween = Tweening::InlineTween::Default();
    bool _overrideBaseData = false;
    BaseTweenData _baseData = BaseTweenData::Default();
    TweenEventList _newLoopCallback;
    TweenHandle _tweenHandle = TweenHandle::Empty();
    TweenModulesCache _tweenModulesCache;
};

} // namespace korvane::Tweening
