// An integrations object written in a scene file without the level number it reports stops the
// load naming the object and the field.
#include "tests/support/ContentFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

class IntegrationContentChecksTest : public engine::test::ContentFolderTest {
protected:
    // Empties the folder first, so one test can call this twice with different managers and the
    // second load meets no files from the first. The model and the Analytics child are the same in
    // both calls, so the manager JSON alone decides the outcome.
    void WriteLevel(json manager) {
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/Level.scene.json"}}});
        // The test's reference ends in "#level" and the model lists "#level" among its members, so
        // this user-defined id has to change together with both.
        json level = {{"id", "level"},
                      {"type", "IntProperty"},
                      {"_guid", {{"_userDefinedId", "level"}, {"_usingUserDefinedId", true}}},
                      {"_value", 2}};
        WriteJson("models/Progress.asset.json",
                  {{"type", "DataModel"},
                   {"_guid", {{"_userDefinedId", "progress"}, {"_usingUserDefinedId", true}}},
                   {"_members", {"#level"}},
                   {"subAssets", {level}}});
        json integrations = {
            {"name", "Integrations"},
            {"components", {manager}},
            {"children",
             {{{"name", "Analytics"}, {"components", {{{"type", "AnalyticsManager"}}}}}}}};
        WriteJson("scenes/Level.scene.json", {{"objects", {integrations}}});
    }
};

TEST_F(IntegrationContentChecksTest, AManagerWithoutItsLevelNumberFailsTheLoad) {
    // The manager with its level reference goes first as a control, so the fault expected further
    // down comes from leaving out _levelNumber and from nothing else in the content.
    WriteLevel({{"type", "IntegrationManager"},
                {"_levelNumber", {{"_property", "models/Progress.asset.json#level"}}}});
    ExpectLoadFault("", "", "", "");
    WriteLevel({{"type", "IntegrationManager"}});
    ExpectLoadFault("scenes/Level.scene.json", "Integrations", "IntegrationManager._levelNumber",
                    "level number property");
}

} // namespace
