#pragma once
// The component side of every tween engine: while enabled it is stepped from one stage of the
// frame loop (Update for the per-frame and segmented engines, FixedTweens and LateTweens for the
// other two), so each engine runs at its moment with no component ordering involved. Destroying
// it (at the end of the run) releases the tweens it holds and unregisters it.
#include "engine/core/Event.h"
#include "engine/loop/FrameStage.h"
#include "engine/scene/Component.h"
#include "korvane/Tweening/ITweenEngine.h"

namespace korvane::Tweening {

class TweenEngineComponent : public engine::Component, public ITweenEngine {
public:
    // The stage whose hook steps the engine.
    virtual engine::FrameStage Stage() const = 0;
    // One step at the engine's moment, with the time of that moment.
    virtual void Step() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Releases every held tween; called once, when the engine is destroyed.
    virtual void ReleaseAll() = 0;

private:
    engine::Connection _stage;
};

} // namespace korvane::Tweening
