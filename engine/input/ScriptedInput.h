#pragma once
// Replays a timeline of pointer and key events frame by frame, so a whole run can be driven
// without a player (--input-script F). The file is JSON:
//   { "events": [
//       { "frame": 10, "type": "down", "position": [270, 300] },
//       { "frame": 11, "type": "move", "position": [300, 320] },
//       { "frame": 12, "type": "up", "position": [300, 320] },
//       { "frame": 20, "type": "drag", "from": [270, 300], "to": [400, 300], "frames": 10 },
//       { "frame": 40, "type": "key", "key": "Escape" },
//       { "frame": 45, "type": "scroll", "notches": [0, -2] },
//       { "frame": 50, "type": "quit" } ] }
// Frames count from 1 like Time::frameCount(). Positions are pixels, origin bottom-left; "id"
// picks a finger (default 0, the primary pointer). "key" presses on its frame and releases on the
// next; "keyDown" and "keyUp" do one half; "drag" is a down, one move per frame and an up on
// frame + frames; "scroll" turns the wheel (y positive away from the user).
// Limits: "frame" 1 to 1000000000, drag "frames" 1 to 3600 (a minute at 60 frames a second),
// "id" 0 to 9, positions within 100000 pixels of the origin, notches at most 1000 a turn, and at
// most 1000000 steps in all (a drag counts one per frame). Anything outside is an error.
#include "engine/input/InputSource.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class ScriptedInput final : public InputSource {
public:
    static constexpr int kLastFrame = 1'000'000'000;
    static constexpr int kLongestDrag = 3600;
    static constexpr int kLastPointerId = 9;
    static constexpr double kFarthestPosition = 100'000;
    static constexpr double kMostNotches = 1000;
    static constexpr std::size_t kMostSteps = 1'000'000;

    struct Step {
        int frame = 1;
        InputEvent event;
        bool quit = false;
    };

    // Throws AssetException naming the file and the field (events[3].type) for a bad timeline, and
    // also the line for text that is not JSON.
    static ScriptedInput FromFile(const std::filesystem::path& file);
    static ScriptedInput FromJson(const nlohmann::json& script, const std::string& shownName);

    void Poll(int frame, std::vector<InputEvent>& out) override;
    const std::vector<Step>& steps() const { return _steps; }
    // Whether every step has been delivered.
    bool Finished() const { return _next >= _steps.size(); }

private:
    std::vector<Step> _steps; // by frame, stable
    std::size_t _next = 0;
};

} // namespace engine
