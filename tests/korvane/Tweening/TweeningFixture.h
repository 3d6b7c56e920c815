#pragma once
// A fresh run with the four tween engines on "tween_engine", sized by settings the test chose,
// and helpers that drive a float through a ValueModule.
#include "engine/core/LogCapture.h"
#include "korvane/Tweening/FrameEngine.h"
#include "korvane/Tweening/Tween.h"
#include "korvane/Tweening/TweenEngines.h"
#include "korvane/Tweening/TweeningProjectSettings.h"
#include "korvane/Tweening/ValueModule.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace korvane::Tweening::test {

inline ModulePtr FloatTo(float& target, float to) {
    return ValueModule<float>::Get(
        [&target] { return target; }, [&target](float value) { target = value; },
        +[](float from, float end, float t) { return from + (end - from) * t; }, to);
}

class TweeningTest : public engine::test::WorldTest {
protected:
    TweeningProjectSettings settings;
    std::vector<std::string> journal;

    // Call first in a test to change the capacities; otherwise the defaults are used.
    void Start(int updateCapacity = 500, int segmentedCapacity = 100, int segmentSize = 50) {
        settings._updateCapacity = updateCapacity;
        settings._segmentedCapacity = segmentedCapacity;
        settings._segmentSize = segmentSize;
        settings.OnEnable();
        TweenEngines::InitRuntimeEngines();
    }
    EngineBase& Frame() {
        return static_cast<EngineBase&>(TweenEngines::GetEngine(UpdateType::Frame));
    }

    // Records the tween's callbacks under its name.
    TweenHandle Journaled(TweenHandle handle, const std::string& name) {
        handle.AddOnStart([this, name] { journal.push_back(name + ".start"); })
            .AddOnUpdate([this, name] { journal.push_back(name + ".update"); })
            .AddOnNewLoop([this, name](ITween&) { journal.push_back(name + ".loop"); })
            .AddOnComplete([this, name] { journal.push_back(name + ".complete"); });
        return handle;
    }
};

} // namespace korvane::Tweening::test
