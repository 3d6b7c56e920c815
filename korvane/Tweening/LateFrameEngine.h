#pragma once
// The slot engine of UpdateType::LateFrame: stepped after every per-frame update of the frame
// (after LateUpdate), with the frame time (scaled and unscaled).
#include "korvane/Tweening/EngineBase.h"

namespace korvane::Tweening {

class LateFrameEngine final : public EngineBase {
public:
    UpdateType updateType() const override { return UpdateType::LateFrame; }
    engine::FrameStage Stage() const override { return engine::FrameStage::LateTweens; }
};

} // namespace korvane::Tweening
