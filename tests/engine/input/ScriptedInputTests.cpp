#include "engine/core/Exception.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/loop/Time.h"
#include "engine/scene/Component.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes down, every frame, what a game component would see of the pointer and the keys.
struct InputJournal : Component {
    std::vector<std::string>* lines = nullptr;
    void Update() override {
        const std::string frame = std::to_string(Time::frameCount()) + ": ";
        if (Input::GetMouseButtonDown(0)) lines->push_back(frame + "down at " + Position());
        else if (Input::GetMouseButtonUp(0)) lines->push_back(frame + "up at " + Position());
        else if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved)
            lines->push_back(frame + "drag by " + std::to_string(int(Input::GetTouch(0).deltaPosition.x)));
        if (Input::GetKeyDown(KeyCode::Escape)) lines->push_back(frame + "back");
        if (Input::mouseScrollDelta().y != 0)
            lines->push_back(frame + "wheel " + std::to_string(int(Input::mouseScrollDelta().y)));
    }
    static std::string Position() {
        return std::to_string(int(Input::mousePosition().x)) + "," + std::to_string(int(Input::mousePosition().y));
    }
};

class ScriptedInputTest : public WorldTest {
protected:
    std::vector<std::string> lines;
    void Play(const char* timeline, int frames) {
        InputSystem::Current().AdoptSource(
            std::make_unique<ScriptedInput>(ScriptedInput::FromJson(nlohmann::json::parse(timeline), "test.json")));
        world.Create<InputJournal>("Journal").lines = &lines;
        world.Step(frames);
    }
};

TEST_F(ScriptedInputTest, DeliversPointerDownDragAndUpOnTheFramesTheTimelineNames) {
    Play(R"({"events": [
        {"frame": 2, "type": "down", "position": [100, 200]},
        {"frame": 3, "type": "move", "position": [130, 200]},
        {"frame": 5, "type": "move", "position": [150, 210]},
        {"frame": 6, "type": "up", "position": [150, 210]},
        {"frame": 7, "type": "key", "key": "escape"},
        {"frame": 8, "type": "scroll", "notches": [0, -2]}]})",
         9);
    EXPECT_THAT(lines, ElementsAre("2: down at 100,200", "3: drag by 30", "5: drag by 20", "6: up at 150,210", "7: back",
                                   "8: wheel -2"));
}

TEST_F(ScriptedInputTest, ADragIsADownOneMovePerFrameAndAnUp) {
    Play(R"({"events": [{"frame": 1, "type": "drag", "from": [0, 0], "to": [90, 0], "frames": 3}]})", 5);
    EXPECT_THAT(lines, ElementsAre("1: down at 0,0", "2: drag by 30", "3: drag by 30", "4: up at 90,0"));
}

TEST_F(ScriptedInputTest, AQuitEventEndsTheRunOnItsFrame) {
    Play(R"({"events": [{"frame": 3, "type": "quit"}]})", 0);
    world.runtime().loop().RunFrames(10);
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST(ScriptedInputErrors, NameTheFileTheEventAndTheField) {
    struct Case {
        const char* timeline;
        const char* field;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"frames": []})", "events", "\"events\" array"},
        {R"({"events": [{"type": "down", "position": [1, 2]}]})", "events[0].frame", "missing"},
        {R"({"events": [{"frame": 0, "type": "up", "position": [1, 2]}]})", "events[0].frame", "at least 1"},
        {R"({"events": [{"frame": 1, "type": "down"}]})", "events[0].position", "missing"},
        {R"({"events": [{"frame": 1, "type": "move", "position": [1]}]})", "events[0].position", "[x, y]"},
        {R"({"events": [{"frame": 1, "type": "tap"}]})", "events[0].type", "unknown event type \"tap\""},
        {R"({"events": [{"frame": 1, "type": "key", "key": "Hyper"}]})", "events[0].key", "unknown key \"Hyper\""},
        {R"({"events": [{"frame": 1, "type": "quit", "delay": 2}]})", "events[0].delay", "unknown key"},
    };
    for (const Case& c : cases) {
        try {
            ScriptedInput::FromJson(nlohmann::json::parse(c.timeline), "run.json");
            ADD_FAILURE() << "accepted " << c.timeline;
        } catch (const AssetException& error) {
            EXPECT_EQ(error.File(), "run.json");
            EXPECT_EQ(error.Field(), c.field) << c.timeline;
            EXPECT_THAT(error.Problem(), HasSubstr(c.problem)) << c.timeline;
        }
    }
}

TEST(ScriptedInputFiles, AMissingOrDamagedFileIsAnAssetError) {
    const auto dir = ScratchDir();
    EXPECT_THROW(ScriptedInput::FromFile(dir / "none.json"), AssetException);
    std::ofstream(dir / "bad.json") << "{ not json";
    EXPECT_THROW(ScriptedInput::FromFile(dir / "bad.json"), AssetException);
    std::ofstream(dir / "good.json") << R"({"events": [{"frame": 4, "type": "key", "key": "Space"}]})";
    EXPECT_EQ(ScriptedInput::FromFile(dir / "good.json").steps().size(), 2u) << "a press and a release";
}

} // namespace
} // namespace engine::test
