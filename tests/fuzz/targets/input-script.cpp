// The input-script reader (--input-script F): any text either fails with the reader's error or
// gives a timeline within the documented limits, in frame order, that replays to its end.
#include "engine/core/Exception.h"
#include "engine/input/ScriptedInput.h"
#include "engine/reflect/JsonText.h"
#include "tests/fuzz/support/FuzzSupport.h"

#include <cmath>
#include <string>

namespace {

using engine::ScriptedInput;

// A drag or a key may end a little after the last frame an event can start on.
constexpr int kLastStepFrame = ScriptedInput::kLastFrame + ScriptedInput::kLongestDrag;

bool Within(engine::Vector2 point, double limit) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::abs(point.x) <= limit &&
           std::abs(point.y) <= limit;
}

void CheckTimeline(ScriptedInput& input) {
    const auto& steps = input.steps();
    if (steps.size() > ScriptedInput::kMostSteps) korvane::fuzz::Fail("more steps than allowed");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto& step = steps[i];
        if (step.frame < 1 || step.frame > kLastStepFrame)
            korvane::fuzz::Fail("a step outside the frames", std::to_string(step.frame));
        if (i > 0 && steps[i - 1].frame > step.frame) korvane::fuzz::Fail("steps out of order");
        if (step.event.pointerId < 0 || step.event.pointerId > ScriptedInput::kLastPointerId)
            korvane::fuzz::Fail("a finger id outside 0 to 9");
        if (!Within(step.event.position, ScriptedInput::kFarthestPosition) ||
            !Within(step.event.scroll, ScriptedInput::kMostNotches))
            korvane::fuzz::Fail("a position or a turn outside the limits");
    }
    // Polled on every frame that has a step, as the game's frames would reach them.
    std::vector<engine::InputEvent> events;
    std::size_t delivered = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i + 1 < steps.size() && steps[i + 1].frame == steps[i].frame) continue;
        events.clear();
        input.Poll(steps[i].frame, events);
        delivered += events.size();
    }
    if (!input.Finished()) korvane::fuzz::Fail("steps left after the last frame");
    std::size_t expected = 0;
    for (const auto& step : steps) expected += step.quit ? 0 : 1;
    if (delivered > expected) korvane::fuzz::Fail("more events delivered than the timeline holds");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = engine::ParseJson(korvane::fuzz::AsText(data, size));
    const auto* json = std::get_if<nlohmann::json>(&parsed);
    if (!json) return 0;
    try {
        ScriptedInput input = ScriptedInput::FromJson(*json, "script.json");
        CheckTimeline(input);
    } catch (const engine::AssetException&) {
    }
    return 0;
}
