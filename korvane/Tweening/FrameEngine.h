#pragma once
// The slot engine of UpdateType::Frame: stepped every frame, after the components' Update, with
// the frame time (scaled and unscaled).
#include "korvane/Tweening/EngineBase.h"

namespace korvane::Tweening {

class FrameEngine final : public EngineBase {
public:
    UpdateType updateType() const override { return UpdateType::Frame; }
    engine::FrameStage Stage() const override { return engine::FrameStage::Update; }
};

} // namespace korvane::Tweening
