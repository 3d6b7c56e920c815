/*
 * Ties sampling to the component's enabled time: enabling hooks the end of the frame and disabling
 * drops the connection, whose callback holds this object.
 */
#include "korvane/Core/InputEngine.h"

#include "engine/loop/Runtime.h"
#include "engine/loop/Time.h"
#include "korvane/Core/Input.h"
#include "korvane/KorvaneRegistration.h"

namespace korvane::Core {

void InputEngine::Awake() { _madeInFrame = engine::Time::frameCount(); }

void InputEngine::OnEnable() {
    _sampling =
        engine::Runtime::Current().loop().Hook(engine::FrameStage::EndOfFrame).Connect([this] {
            SampleAfterFirstFrame();
        });
}

void InputEngine::OnDisable() { _sampling.Disconnect(); }

void InputEngine::SampleAfterFirstFrame() const {
    // Strictly later: made in frame 10, it first samples in 11.
    if (engine::Time::frameCount() > _madeInFrame) Input::Sample();
}

} // namespace korvane::Core

KORVANE_REGISTER_TYPE(korvane::Core::InputEngine, engine::Component, Core);
