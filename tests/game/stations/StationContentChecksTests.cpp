// Broken stations stop the load naming the object and field.
#include "tests/support/ContentFolderTest.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

class StationContentTest : public engine::test::ContentFolderTest {
protected:
    // Only writes the files, a build list with one scene and the scene itself, so it has to come
    // before ExpectLoadFault.
    void LoadScene(const json& objects) {
        WriteJson("build.json", {{"scenes", {"scenes/Level.scene.json"}}});
        WriteJson("scenes/Level.scene.json", {{"objects", objects}});
    }
    // A station with a device and the given slots, so each test breaks one thing. The
    // "#Station/Slots" reference follows the id and the child's name; renaming either breaks it.
    static json Station(const json& slotChildren) {
        return {{"name", "Station"},
                {"id", "Station"},
                {"components",
                 {{{"type", "Accumulator"},
                   {"_batteriesTransform", "#Station/Slots"},
                   {"InteractionObject", "#Station"}},
                  {{"type", "Rocket"}}}},
                {"children", {{{"name", "Slots"}, {"children", slotChildren}}}}};
    }
};

TEST_F(StationContentTest, AStationWithNoSlotsFailsTheLoad) {
    // The Slots object exists but has no children, so the reference resolves and the fault is the
    // missing slots.
    LoadScene(json::array({Station(json::array())}));
    ExpectLoadFault("scenes/Level.scene.json", "Station", "Accumulator._batteriesTransform",
                    "no slots");
}

TEST_F(StationContentTest, AStationWithoutADeviceFailsTheLoad) {
    json station = Station({{{"name", "Slot"}}});
    // Index 1 is the Rocket, after the Accumulator. The one slot given above keeps the empty-slots
    // fault out of this test.
    station["components"].erase(1);
    LoadScene(json::array({station}));
    ExpectLoadFault("scenes/Level.scene.json", "Station", "Accumulator.InteractionObject",
                    "device");
}

TEST_F(StationContentTest, AReactionMissingWhatTheFillNeedsFailsTheLoad) {
    struct Case {
        double tweenDuration;
        const char* field;
        const char* problem;
    };
    // Neither row sets a battery count manager. With duration 0 the duration fault is expected;
    // 0.5 is valid, so the second row gets as far as the missing manager.
    const Case cases[] = {{0, "_tweenDuration", "more than 0"},
                          {0.5, "_batteryCountManager", "battery count"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        LoadScene(
            {{{"name", "Hole"},
              {"components",
               {{{"type", "InteractionsReactManager"}, {"_tweenDuration", c.tweenDuration}}}}}});
        ExpectLoadFault("scenes/Level.scene.json", "Hole",
                        std::string("InteractionsReactManager.") + c.field, c.problem);
    }
}

} // namespace
