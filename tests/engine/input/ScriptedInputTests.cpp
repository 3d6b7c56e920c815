/*
 * Plays JSON input timelines through the engine and checks what a component sees, then checks how
 * bad timelines are refused. In the playback tests the parsed script becomes the input system's
 * source, and a journal component in the test world writes frame-stamped lines that are compared
 * with the expected ones. The error tests need no world: they call the loader directly and inspect
 * the file, field and problem carried by the AssetException. The last test goes through real files
 * in a scratch directory, where messages also carry line and column.
 */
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
    // Not owned: it points at the fixture's vector and has to be set before the first frame with
    // input, since Update writes through it directly.
    std::vector<std::string>* lines = nullptr;
    // The pointer checks form one else-if chain, so a frame gets at most one pointer line, and
    // down or up wins over movement. That is why the last stretch of a drag, which arrives with
    // the release, shows as "up". Escape and the wheel are checked separately and can add their
    // own lines in the same frame.
    void Update() override {
        const std::string frame = std::to_string(Time::frameCount()) + ": ";
        if (Input::GetMouseButtonDown(0))
            lines->push_back(frame + "down at " + Position());
        else if (Input::GetMouseButtonUp(0))
            lines->push_back(frame + "up at " + Position());
        else if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Moved)
            lines->push_back(frame + "drag by " +
                             std::to_string(int(Input::GetTouch(0).deltaPosition.x)));
        if (Input::GetKeyDown(KeyCode::Escape)) lines->push_back(frame + "back");
        if (Input::mouseScrollDelta().y != 0)
            lines->push_back(frame + "wheel " + std::to_string(int(Input::mouseScrollDelta().y)));
    }
    static std::string Position() {
        return std::to_string(int(Input::mousePosition().x)) + "," +
               std::to_string(int(Input::mousePosition().y));
    }
};

class ScriptedInputTest : public WorldTest {
protected:
    std::vector<std::string> lines;
    // Adopts the script before the first step, so the timeline's frame 1 is the world's frame 1.
    // With 0 frames it only sets things up, and the caller drives the loop.
    void Play(const char* timeline, int frames) {
        InputSystem::Current().AdoptSource(std::make_unique<ScriptedInput>(
            ScriptedInput::FromJson(nlohmann::json::parse(timeline), "test.json")));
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
    // Drag figures are differences from the previous position: 130 - 100 = 30 on frame 3, 150 -
    // 130 = 20 on frame 5. Frame 4 has no event and leaves no line, so a held pointer that stays
    // still must not report Moved.
    EXPECT_THAT(lines, ElementsAre("2: down at 100,200", "3: drag by 30", "5: drag by 20",
                                   "6: up at 150,210", "7: back", "8: wheel -2"));
}

TEST_F(ScriptedInputTest, ADragIsADownOneMovePerFrameAndAnUp) {
    Play(
        R"({"events": [{"frame": 1, "type": "drag", "from": [0, 0], "to": [90, 0], "frames": 3}]})",
        5);
    // 90 units over 3 frames make 30 a frame: down at 0 on frame 1, moves to 30 and 60, and the
    // release on frame 1 + 3 = 4 covers the rest.
    EXPECT_THAT(lines,
                ElementsAre("1: down at 0,0", "2: drag by 30", "3: drag by 30", "4: up at 90,0"));
}

TEST_F(ScriptedInputTest, AQuitEventEndsTheRunOnItsFrame) {
    Play(R"({"events": [{"frame": 3, "type": "quit"}]})", 0);
    // Ten frames are allowed, but the quit on frame 3 must cut the run short.
    world.runtime().loop().RunFrames(10);
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST(ScriptedInputErrors, NameTheFileTheEventAndTheField) {
    struct Case {
        const char* timeline;
        const char* field;
        const char* problem;
    };
    // 4294967297 is 2^32 + 1 and would become the valid frame 1 if cut to 32 bits;
    // 18446744073709551615 is 2^64 - 1 and would read as -1 in a signed 64-bit integer. A drag
    // length of 2000000000 does fit an int, so it takes the 3600 limit to refuse it.
    const Case cases[] = {
        {R"({"frames": []})", "events", "\"events\" array"},
        {R"({"events": [{"type": "down", "position": [1, 2]}]})", "events[0].frame", "missing"},
        {R"({"events": [{"frame": 0, "type": "up", "position": [1, 2]}]})", "events[0].frame",
         "from 1 to 1000000000"},
        {R"({"events": [{"frame": 1, "type": "down"}]})", "events[0].position", "missing"},
        {R"({"events": [{"frame": 1, "type": "move", "position": [1]}]})", "events[0].position",
         "[x, y]"},
        {R"({"events": [{"frame": 1, "type": "tap"}]})", "events[0].type",
         "unknown event type \"tap\""},
        {R"({"events": [{"frame": 1, "type": "key", "key": "Hyper"}]})", "events[0].key",
         "unknown key \"Hyper\""},
        {R"({"events": [{"frame": 1, "type": "quit", "delay": 2}]})", "events[0].delay",
         "unknown key"},
        // Numbers outside their documented range, including ones that would wrap into the int range
        // or size a drag's steps.
        {R"({"events": [{"frame": 4294967297, "type": "quit"}]})", "events[0].frame",
         "from 1 to 1000000000"},
        {R"({"events": [{"frame": 18446744073709551615, "type": "quit"}]})", "events[0].frame",
         "from 1 to"},
        {R"({"events": [{"frame": 2.5, "type": "quit"}]})", "events[0].frame", "whole number"},
        {R"({"events": [{"frame": 1, "type": "drag", "from": [0, 0], "to": [1, 1], "frames": 2000000000}]})",
         "events[0].frames", "from 1 to 3600"},
        {R"({"events": [{"frame": 1, "type": "down", "id": 10, "position": [1, 2]}]})",
         "events[0].id", "from 0 to 9"},
        {R"({"events": [{"frame": 1, "type": "down", "position": [1e300, 2]}]})",
         "events[0].position", "from -100000 to 100000"},
        {R"({"events": [{"frame": 1, "type": "scroll", "notches": [0, -5000]}]})",
         "events[0].notches", "from -1000 to 1000"},
    };
    for (const Case& c : cases) {
        try {
            // Only AssetException is caught below, so a case that is not valid JSON throws the
            // library's own parse error and fails the test instead of passing as a refusal.
            ScriptedInput::FromJson(nlohmann::json::parse(c.timeline), "run.json");
            ADD_FAILURE() << "accepted " << c.timeline;
        } catch (const AssetException& error) {
            EXPECT_EQ(error.file(), "run.json");
            EXPECT_EQ(error.field(), c.field) << c.timeline;
            EXPECT_THAT(error.problem(), HasSubstr(c.problem)) << c.timeline;
        }
    }
}

TEST(ScriptedInputErrors, TheLimitsThemselvesAreAccepted) {
    const auto input = ScriptedInput::FromJson(nlohmann::json::parse(R"({"events": [
        {"frame": 1000000000, "type": "drag", "id": 9, "from": [-100000, 0], "to": [100000, 0], "frames": 3600}]})"),
                                               "run.json");
    // The release comes 3600 frames after the press: 1000000000 + 3600.
    EXPECT_EQ(input.steps().back().frame, 1000003600);
}

TEST(ScriptedInputErrors, ATimelineThatExpandsBeyondTheStepLimitIsRefused) {
    nlohmann::json drag = {
        {"frame", 1}, {"type", "drag"}, {"from", {0, 0}}, {"to", {1, 1}}, {"frames", 3600}};
    nlohmann::json script = {{"events", nlohmann::json::array()}};
    for (int i = 0; i < 300; ++i) script["events"].push_back(drag);
    try {
        ScriptedInput::FromJson(script, "run.json");
        ADD_FAILURE() << "accepted 300 drags of 3600 frames";
    } catch (const AssetException& error) {
        // At 3600 frames a drag, 277 drags make about 997,200 steps and still fit; the 278th,
        // index 277, passes the million and is the one named.
        EXPECT_EQ(error.field(), "events[277]");
        EXPECT_THAT(error.problem(), HasSubstr("more than 1000000 steps"));
    }
}

TEST(ScriptedInputFiles, AMissingOrDamagedFileNamesTheFileTheLineAndTheField) {
    const auto dir = ScratchDir();
    EXPECT_THROW(ScriptedInput::FromFile(dir / "none.json"), AssetException);
    struct Case {
        const char* text;
        const char* field;
        const char* problem;
    };
    // Columns count from 1. In the first text column 4 is the "o" of "not", because an "n" could
    // still begin null. In the second, column 45 is where 1e400 starts; a double ends near
    // 1.8e308.
    const Case cases[] = {
        {"{ not json", "", "at line 1, column 4: syntax error"},
        {"{\"events\": [\n  {\"frame\": 1, \"type\": \"move\", \"position\": [1e400, 2]}]}",
         "events[0].position[0]",
         "number out of range at line 2, column 45: 1e400 is beyond what a double holds"},
        {"{\"events\": [\n  {\"frame\": 1, \"type\": \"quit\"},\n  {\"frame\": 1e999}]}",
         "events[1].frame", "line 3"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is loaded; opening it also truncates the previous case.
        std::ofstream(dir / "bad.json") << c.text;
        try {
            ScriptedInput::FromFile(dir / "bad.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const AssetException& error) {
            EXPECT_EQ(error.file(), (dir / "bad.json").string());
            EXPECT_EQ(error.field(), c.field) << c.text;
            EXPECT_THAT(error.problem(), HasSubstr(c.problem)) << c.text;
        }
    }
    std::ofstream(dir / "good.json")
        << R"({"events": [{"frame": 4, "type": "key", "key": "Space"}]})";
    EXPECT_EQ(ScriptedInput::FromFile(dir / "good.json").steps().size(), 2u)
        << "a press and a release";
}

} // namespace
} // namespace engine::test
