// A designer writes a level design and runs `korvane-tool make-level`: the scene holds the
// track, the placements where the design puts them along the track the carrier follows, the
// obstacle lines filled and the finish with the design's numbers; a broken design names the
// file, the line and the field, and nothing is written.
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

using engine::test::ReadFileBytes;
using nlohmann::json;

struct Flat {
    float x = 0, z = 0;
};

const json* Find(const json& nodes, const std::string& name) {
    for (const json& node : nodes)
        if (node.value("name", "") == name) return &node;
    return nullptr;
}

const json* FindId(const json& nodes, const std::string& id) {
    for (const json& node : nodes)
        if (node.value("id", "") == id) return &node;
    return nullptr;
}

const json* ComponentOf(const json& node, const std::string& type) {
    if (!node.contains("components")) return nullptr;
    for (const json& component : node["components"])
        if (component.value("type", "") == type) return &component;
    return nullptr;
}

Flat PositionOf(const json& node) { return {node["position"][0], node["position"][2]}; }
float YawOf(const json& node) { return node["rotation"][1]; }

// Where a child's local position lands in the world under a parent turned by yaw about y.
Flat Under(const json& parent, const json& child) {
    const float yaw = YawOf(parent) * std::numbers::pi_v<float> / 180;
    const Flat origin = PositionOf(parent), local = PositionOf(child);
    return {origin.x + local.x * std::cos(yaw) + local.z * std::sin(yaw),
            origin.z - local.x * std::sin(yaw) + local.z * std::cos(yaw)};
}

class MakeLevelToolScenario : public ::testing::Test {
protected:
    std::filesystem::path root = engine::test::ScratchDir();
    std::filesystem::path scene = root / "Made.scene.json";

    engine::test::ProcessResult MakeLevel(const std::string& designText) {
        std::ofstream(root / "Small.design.json") << designText;
        return engine::test::RunProcess(
            KORVANE_TOOL_EXE, {"make-level", (root / "Small.design.json").string(), "--out",
                               scene.string(), "--assets", engine::test::AssetsDir().string()});
    }
};

// 60 units north, a right turn of 90 degrees on a radius of 20 (the track then runs east from
// (20, 80)), and 70 units east: 161.4 units, the finish 16 before the end.
constexpr const char* kSmallDesign = R"({
  "track": [
    {"piece": "straight", "length": 60},
    {"piece": "curve", "angle": 90, "radius": 20},
    {"piece": "straight", "length": 70}
  ],
  "placements": [
    {"kind": "batteries", "at": 20, "lane": -2, "count": 5, "spacing": 2},
    {"kind": "gate", "at": 40, "lane": 1.5, "value": -4},
    {"kind": "pair", "at": 50, "left": 6, "right": -3},
    {"kind": "negatives", "at": 55, "count": 10, "spacing": 2},
    {"kind": "trap", "at": 101.4, "lane": 2},
    {"kind": "station", "at": 125, "device": "glove", "slots": 5},
    {"kind": "station", "at": 85, "device": "rocket"}
  ],
  "finish": {"price": 7, "bossHealth": 90, "damage": 45}
})";

TEST_F(MakeLevelToolScenario, PlacesWhatTheDesignSaysAlongTheTrackTheCarrierFollows) {
    auto made = MakeLevel(kSmallDesign);
    ASSERT_EQ(made.exitCode, 0) << made.errors;
    EXPECT_NE(made.out.find("7 placements; 2 obstacle lines holding 15 obstacles"),
              std::string::npos)
        << made.out;
    const json objects = json::parse(ReadFileBytes(scene))["objects"];

    const json& pieces = *Find(objects, "Pieces");
    EXPECT_EQ(pieces["children"].size(), 1u + 4 + 15 + 5) << "15-unit straights, 6-degree bends";
    EXPECT_FALSE((*ComponentOf(*Find(objects, "Track"), "Path"))["_points"].empty())
        << "make-path filled the track";

    // The carrier's track starts a little past the first marker (where the smoothed path's first
    // sample lies): distances count from there.
    const json& batteries = *Find(objects, "Batteries00");
    const float start = PositionOf(batteries).z - 20;
    EXPECT_NEAR(start, 0.5, 0.5);
    EXPECT_NEAR(PositionOf(batteries).x, -2, 0.05);
    ASSERT_EQ(batteries["children"].size(), 5u) << "update-obstacles filled the line";
    for (std::size_t i = 0; i < 5; ++i) {
        const Flat at = Under(batteries, batteries["children"][i]);
        EXPECT_NEAR(at.x, -2, 0.05) << i;
        EXPECT_NEAR(at.z, start + 20 + 2 * float(i), 0.05) << i;
    }

    const json& gate = *Find(objects, "Gate01");
    EXPECT_EQ(gate["template"], "templates/MinusGate.template.json");
    EXPECT_EQ((*ComponentOf(gate, "Gates"))["SizeChangeParameter"], -4);
    EXPECT_NEAR(PositionOf(gate).x, 1.5, 0.05);
    EXPECT_NEAR(PositionOf(gate).z, start + 40, 0.05);

    const json& pair = *Find(objects, "GatePair02");
    const json& left = *Find(pair["children"], "Left");
    EXPECT_EQ(left["template"], "templates/PlusGate.template.json");
    EXPECT_LT(PositionOf(left).x, 0) << "the left gate is on the left";
    EXPECT_EQ((*ComponentOf(pair, "BinaryChoices"))["_collider02"], "#GatePair02Right");

    // The row bends with the track into the curve around (20, 60).
    const json& negatives = *Find(objects, "Negatives03");
    ASSERT_EQ(negatives["children"].size(), 10u);
    for (const json& negative : negatives["children"]) {
        const Flat at = Under(negatives, negative);
        const float offTrack =
            at.z <= 60 ? std::abs(at.x) : std::abs(std::hypot(at.x - 20, at.z - 60) - 20);
        EXPECT_LT(offTrack, 0.3) << at.x << ", " << at.z;
    }

    // After the bend the track runs east, and the right lane is to the south.
    const json& trap = *Find(objects, "Trap04");
    EXPECT_NEAR(PositionOf(trap).x, start + 30, 0.3);
    EXPECT_NEAR(PositionOf(trap).z, 78, 0.3);
    EXPECT_NEAR(YawOf(trap), 90, 1);

    // A station with more slots than its template is a copy of it with longer rows; one with
    // the template's slots is an instance. Each brings its lane marker and return trigger.
    const json& glove = *Find(objects, "Station05");
    EXPECT_FALSE(glove.contains("template"));
    EXPECT_EQ(glove["id"], "Station05-station");
    EXPECT_EQ(Find(glove["children"], "Slots")->at("children").size(), 5u);
    EXPECT_EQ(Find(glove["children"], "Indicators")->at("children").size(), 5u);
    EXPECT_EQ((*ComponentOf(glove, "Accumulator"))["_batteriesTransform"],
              "#Station05-station/Slots");
    EXPECT_EQ(Find(objects, "Station06")->value("template", ""),
              "templates/RocketStation.template.json");
    for (const char* part : {"Station05Marker", "Station05Return", "Station06Marker"})
        EXPECT_NE(Find(objects, part), nullptr) << part;

    const json& finish = *FindId(objects, "finish");
    EXPECT_NEAR(PositionOf(finish).x, 74, 0.3) << "16 units before the end";
    EXPECT_NEAR(PositionOf(finish).z, 80, 0.3);
    const json& line = *ComponentOf(finish, "FinishLine");
    EXPECT_EQ(line["BatteriesPrice"], 7);
    EXPECT_EQ(line["_bossHP"], 90);
    EXPECT_EQ(line["_saberDdamage"], 45);

    auto again = MakeLevel(kSmallDesign);
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_EQ(json::parse(ReadFileBytes(scene))["objects"], objects) << "made the same again";
}

TEST_F(MakeLevelToolScenario, ABrokenDesignNamesTheFileTheLineAndTheFieldAndWritesNothing) {
    // Line 4 holds the second track piece, line 7 the placement, line 9 the finish.
    auto design = [](const std::string& piece, const std::string& placement,
                     const std::string& finish) {
        return "{\n  \"track\": [\n    {\"piece\": \"straight\", \"length\": 80},\n    " + piece +
               "\n  ],\n  \"placements\": [\n    " + placement + "\n  ],\n  \"finish\": " + finish +
               "\n}\n";
    };
    const std::string piece = R"({"piece": "straight", "length": 20})";
    const std::string placement = R"({"kind": "trap", "at": 10})";
    const std::string finish = R"({"price": 5, "bossHealth": 50, "damage": 10})";
    struct Case {
        std::string design;
        std::string where; // the line and field the message names
        std::string problem;
    };
    const std::vector<Case> cases = {
        {design(piece, R"({"kind": "batteries", "at": 10, "count": 0})", finish),
         ":7, field \"placements[0].count\"", "must be from 1 to 200 (it is 0)"},
        {design(piece, R"({"kind": "gate", "at": 10, "lane": 5, "value": 3})", finish),
         ":7, field \"placements[0].lane\"", "must be from -3.4 to 3.4"},
        {design(piece, R"({"kind": "gate", "at": 10, "value": 0})", finish),
         ":7, field \"placements[0].value\"", "must not be 0"},
        {design(piece, R"({"kind": "coins", "at": 10})", finish),
         ":7, field \"placements[0].kind\"", "expected one of"},
        {design(piece, R"({"kind": "trap", "at": 10, "lanes": 1})", finish),
         ":7, field \"placements[0].lanes\"", "no such key of a \"trap\" placement"},
        {design(piece, R"({"kind": "station", "at": 80, "device": "glove"})", finish),
         ":7, field \"placements[0].at\"", "past the finish"},
        {design(R"({"piece": "curve", "angle": 30, "radius": 2})", placement, finish),
         ":4, field \"track[1].radius\"", "must be from 8 to 1000"},
        {design(piece, placement, R"({"bossHealth": 50, "damage": 10})"),
         ":9, field \"finish.price\"", "is missing"},
        {design(piece, placement, finish).replace(0, 1, "{\n  \"colour\": 1,"),
         ":2, field \"colour\"", "no such key of a level design"},
        {R"({"track": [{"piece": "straight", "length": 20}], "placements": [)" + placement +
             "], \"finish\": " + finish + "}",
         ":1, field \"track\"", "the track is"},
        {design(piece, placement, finish).substr(0, 40), ":3", "not valid JSON"},
    };
    for (const Case& broken : cases) {
        std::ofstream(scene) << "as it was";
        auto made = MakeLevel(broken.design);
        EXPECT_EQ(made.exitCode, 2) << broken.design;
        EXPECT_EQ(made.out, "");
        EXPECT_NE(made.errors.find("Small.design.json" + broken.where), std::string::npos)
            << made.errors;
        EXPECT_NE(made.errors.find(broken.problem), std::string::npos) << made.errors;
        EXPECT_EQ(std::count(made.errors.begin(), made.errors.end(), '\n'), 1) << made.errors;
        EXPECT_EQ(ReadFileBytes(scene), "as it was");
        EXPECT_FALSE(std::filesystem::exists(root / "Made.scene.json.making"));
    }
}

} // namespace
