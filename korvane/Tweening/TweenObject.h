#pragma once
// A data asset holding one inline tween, shared by the runners that name it.
#include "engine/assets/DataAsset.h"
#include "korvane/Tweening/InlineTween.h"

namespace korvane::Tweening {

class TweenObject final : public engine::DataAsset {
public:
    const InlineTween& GetInlineTween() const { return _inlineTween; }
    InlineTween& GetInlineTween() { return _inlineTween; }

    void Reflect(engine::Reflector& r) override { r.Field("_inlineTween", _inlineTween); }

private:
    InlineTween _inlineTween = InlineTween::Default();
};

} // namespace korvane::Tweening
