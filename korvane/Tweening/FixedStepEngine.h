#pragma once
// The slot engine of UpdateType::FixedStep: stepped every physics step, after the components'
// FixedUpdate and before the simulation, with the fixed step time (scaled and unscaled).
#include "korvane/Tweening/EngineBase.h"

namespace korvane::Tweening {

class FixedStepEngine final : public EngineBase {
public:
    UpdateType updateType() const override { return UpdateType::FixedStep; }
    engine::FrameStage Stage() const override { return engine::FrameStage::FixedTweens; }
};

} // namespace korvane::Tweening
