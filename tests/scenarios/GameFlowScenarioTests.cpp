// The shipped game played by scripted input in deterministic frames, the way a player goes
// through it: a run that loses everything and is retried, a run steered through the first
// level's rocket station, and a whole level from the start menu's upgrade to the next level,
// quit and started again. Each also leaves its level reports for the analytics tool.
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Screen pixels, origin bottom left, of the 540x960 window.
constexpr int kDragX = 270, kDragY = 300;
constexpr int kAttackX = 270, kAttackY = 100;       // the fight screen's attack button
constexpr int kEndButtonX = 270, kEndButtonY = 330; // RETRY and NEXT
constexpr int kSizeUpgradeX = 150, kSizeUpgradeY = 135;
// The touchpad's units per dragged pixel (Touchpad::kPixelScale times the level's sensitivity 4).
constexpr double kUnitsPerPixel = 0.0061 * 4;
// The hole's widest sideways position either side of the track.
constexpr double kSideLimit = 3.4;

// A lateral position of the hole, reached from wherever the hole is (`fromEdge`: first pushed
// against the left limit, since a station's lane pinning moves the hole by itself).
struct SteerTo {
    int frame;
    double x;
    bool fromEdge = false;
};

// The first level steered through every battery line and the plus gates, past both traps, the
// negative objects and the minus gate, into both stations and to the finish, for a run that
// starts its first drag at `start`.
std::vector<SteerTo> ThroughTheFirstLevel(int start) {
    const int offset = start - 5;
    std::vector<SteerTo> plan = {{250, -1.8},  {520, 1.85},        {610, 3.4},  {768, -3.4},
                                 {1000, -1.6}, {1255, -3.4, true}, {1400, -3.0}};
    for (SteerTo& step : plan) step.frame += offset;
    return plan;
}

class GameFlowScenario : public ::testing::Test {
protected:
    std::filesystem::path root = engine::test::ScratchDir();
    std::filesystem::path data = root / "data";
    json events = json::array();

    // One drag of `dx` pixels: the touchpad hands a repeated equal delta over only once, so a
    // steer is a single move.
    void Drag(int frame, int dx, int dy = 0) {
        events.push_back({{"frame", frame}, {"type", "down"}, {"position", {kDragX, kDragY}}});
        events.push_back(
            {{"frame", frame + 1}, {"type", "move"}, {"position", {kDragX + dx, kDragY + dy}}});
        events.push_back(
            {{"frame", frame + 2}, {"type", "up"}, {"position", {kDragX + dx, kDragY + dy}}});
    }
    void Tap(int frame, int x, int y) {
        events.push_back({{"frame", frame}, {"type", "down"}, {"position", {x, y}}});
        events.push_back({{"frame", frame + 2}, {"type", "up"}, {"position", {x, y}}});
    }
    // The first drag (straight ahead, it starts the level), then the plan.
    void Steer(int start, const std::vector<SteerTo>& plan) {
        Drag(start, 0, 30);
        double x = 0;
        for (const SteerTo& step : plan) {
            int frame = step.frame;
            if (step.fromEdge) {
                Drag(frame, -int(2 * kSideLimit / kUnitsPerPixel));
                x = -kSideLimit;
                frame += 4;
            }
            Drag(frame, int(std::lround((step.x - x) / kUnitsPerPixel)));
            x = step.x;
        }
    }
    // Runs the game on the shipped content with the events so far (then forgets them).
    engine::test::ProcessResult Play(int frames) {
        std::filesystem::create_directories(data);
        const auto script = root / "input.json";
        std::ofstream(script) << json{{"events", events}}.dump();
        events = json::array();
        return engine::test::RunProcess(BATTERY_HOLE_EXE,
                                        {"--headless", "--fixed-dt", "0.016666", "--frames",
                                         std::to_string(frames), "--data-dir", data.string(),
                                         "--input-script", script.string()});
    }

    std::filesystem::path SaveFile() const { return data / "saves/save/DataModels.save"; }
    json DumpSave() const {
        auto dump =
            engine::test::RunProcess(KORVANE_TOOL_EXE, {"save", "dump", SaveFile().string()});
        if (dump.exitCode != 0) throw std::runtime_error("save dump: " + dump.errors);
        return json::parse(dump.out);
    }
    void WriteSave(const json& save) const {
        std::ofstream(root / "edited.json") << save.dump();
        auto write = engine::test::RunProcess(
            KORVANE_TOOL_EXE,
            {"save", "write", (root / "edited.json").string(), SaveFile().string()});
        ASSERT_EQ(write.exitCode, 0) << write.errors;
    }

    // The analytics tool's counts of one level: started, failed, completed.
    std::vector<int> LevelCounts(int level) const {
        auto report = engine::test::RunProcess(
            KORVANE_TOOL_EXE, {"analytics", "report", "--data-dir", data.string(), "--json"});
        EXPECT_EQ(report.exitCode, 0) << report.errors;
        const json parsed = json::parse(report.out);
        for (const json& row : parsed["levels"])
            if (row["level"] == level) return {row["started"], row["failed"], row["completed"]};
        return {0, 0, 0};
    }
};

json ReadAsset(const std::string& path) {
    return json::parse(std::ifstream(engine::test::AssetsDir() / path));
}

// A member of a shipped data model: "models/Upgrades.asset.json#sizePrice".
struct Member {
    std::string model, id;

    static Member Of(const std::string& key) {
        const auto hash = key.find('#');
        return {key.substr(0, hash), key.substr(hash + 1)};
    }
    const json& Asset() const {
        static std::map<std::string, json> models;
        if (!models.count(model)) models[model] = ReadAsset(model);
        for (const json& member : models[model]["subAssets"])
            if (member["id"] == id) return member;
        throw std::runtime_error(model + " has no member " + id);
    }
    json ShippedValue() const { return Asset()["_value"]; }
    // The member's data in a dumped save ({"Int32": 5}); null when the save lacks it.
    json& In(json& save) const {
        const std::string modelGuid = ReadAsset(model)["_guid"]["_guid"];
        const std::string memberGuid = Asset()["_guid"]["_guid"];
        for (json& entry : save["Entry[]"])
            if (entry["key"] == modelGuid)
                for (json& saved : entry["value"]["MemberSave[]"])
                    if (saved["guid"] == memberGuid) return saved["data"];
        throw std::runtime_error("the save holds no " + model + "#" + id + ": " + save.dump());
    }
};

// The income a station of the first level pays: the member its hole's station reaction names.
int StationIncome() {
    const json level = ReadAsset("scenes/levels/Level1.scene.json");
    for (const json& object : level["objects"])
        if (object.value("name", "") == "Carrier")
            for (const json& child : object["children"])
                for (const json& component : child.value("components", json::array()))
                    if (component["type"] == "InteractionsReactManager")
                        return Member::Of(component["InteractionsIncome"]["_property"])
                            .ShippedValue();
    throw std::runtime_error("no station reaction on the first level's hole");
}

// The haptic lines between two lines of the log (exclusive), in order.
std::vector<std::string> HapticsBetween(const std::string& log, const std::string& from,
                                        const std::string& to) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (!inside) {
            inside = line.find(from) != std::string::npos;
            continue;
        }
        if (!to.empty() && line.find(to) != std::string::npos) break;
        if (line.rfind("Haptics: ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

// Runs of equal lines: "22 x Haptics: LightImpact, 1 x Haptics: Success, ...".
std::string Summary(const std::vector<std::string>& lines) {
    std::string summary;
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t j = i;
        while (j < lines.size() && lines[j] == lines[i]) ++j;
        summary += std::to_string(j - i) + " x " + lines[i] + (j < lines.size() ? ", " : "");
        i = j;
    }
    return summary;
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

constexpr const char* kLevel1Loaded = "Level after load: scenes/levels/Level1.scene.json";
constexpr const char* kLevel1Reload = "Before level reload: scenes/levels/Level1.scene.json";

// An unsteered run keeps running into the first trap until every battery is gone (about frame
// 1970); a tap on RETRY reloads the level, and a second unsteered run plays out exactly as the
// first did: the level, its count and its hole are back at the start.
TEST_F(GameFlowScenario, ARunThatLosesEveryBatteryShowsTheLoseScreenAndRetryRestartsTheLevel) {
    Drag(5, 0, 30);
    Tap(2040, kEndButtonX, kEndButtonY);
    Drag(2100, 0, 30);
    auto run = Play(4150);
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    ASSERT_EQ(Occurrences(run.out, kLevel1Reload), 1u) << "RETRY was on screen: " << run.out;
    const auto first = HapticsBetween(run.out, kLevel1Loaded, kLevel1Reload);
    const auto second = HapticsBetween(run.out, kLevel1Reload, "battery-hole: ran");
    ASSERT_FALSE(first.empty()) << run.out;
    EXPECT_EQ(first.back(), "Haptics: Failure") << "the lose screen";
    EXPECT_GE(std::count(first.begin(), first.end(), "Haptics: LightImpact"), 10)
        << "batteries were swallowed before they were lost";
    // Up to its own lose screen: the run is stopped there, what a lose screen left open for
    // longer than the first one was shows is not the point.
    ASSERT_GE(second.size(), first.size()) << Summary(second);
    EXPECT_EQ(Summary({second.begin(), second.begin() + std::ptrdiff_t(first.size())}),
              Summary(first))
        << "the retried run plays as the first one did";

    // Each life: its start; fails: the fail event, RETRY's reload, the second life's fail event.
    EXPECT_EQ(LevelCounts(1), (std::vector<int>{2, 3, 0}));
}

// Steered into the rocket station with batteries: it takes them, fires, pays its income, and the
// run goes on through the pair of gates and into the second trap.
TEST_F(GameFlowScenario, TheFirstLevelsRocketStationTakesBatteriesFiresAndPaysAndTheRunGoesOn) {
    auto plan = ThroughTheFirstLevel(5);
    plan.resize(5); // up to the station's batteries
    Steer(5, plan);
    auto run = Play(1500);
    ASSERT_EQ(run.exitCode, 0) << run.errors;

    // Haptics in order: the +5 gate, the rocket, then one gate of the pair (the hole comes out
    // of the station pinned to the right lane), then the second trap.
    std::vector<std::string> milestones;
    for (const std::string& line : HapticsBetween(run.out, kLevel1Loaded, ""))
        if (line != "Haptics: LightImpact") milestones.push_back(line);
    EXPECT_EQ(milestones, (std::vector<std::string>{"Haptics: Success", "Haptics: Success",
                                                    "Haptics: Success", "Haptics: Failure"}))
        << run.out;
    json save = DumpSave();
    const int shippedMoney =
        Member::Of("models/PlayerProgress.asset.json#money").Asset()["_defaultValue"];
    EXPECT_EQ(Member::Of("models/PlayerProgress.asset.json#money").In(save)["Int32"],
              shippedMoney + StationIncome());
    EXPECT_EQ(LevelCounts(1), (std::vector<int>{1, 0, 0}));
}

// Start menu -> size upgrade bought -> the first level played through both stations, the bar,
// the boss fight and the chest -> NEXT -> quit; the next start comes back to the second level
// with the money, the upgrade, the bar and the level of the first process.
TEST_F(GameFlowScenario, QuittingAndStartingAgainKeepsMoneyUpgradesBarAndLevelAcrossALevel) {
    ASSERT_EQ(Play(30).exitCode, 0);
    const Member money = Member::Of("models/PlayerProgress.asset.json#money");
    const int sizePrice = Member::Of("models/Upgrades.asset.json#sizePrice").ShippedValue();
    json save = DumpSave();
    money.In(save)["Int32"] = sizePrice + 7;
    WriteSave(save);

    Tap(10, kSizeUpgradeX, kSizeUpgradeY);
    const int start = 20;
    Steer(start, ThroughTheFirstLevel(start));
    for (int attack = 0; attack < 4; ++attack) Tap(start + 2315 + 60 * attack, kAttackX, kAttackY);
    Tap(start + 2915, kEndButtonX, kEndButtonY);
    auto played = Play(start + 3000);
    ASSERT_EQ(played.exitCode, 0) << played.errors;
    EXPECT_NE(played.out.find("After level completion: scenes/levels/Level1.scene.json"),
              std::string::npos)
        << played.out;
    EXPECT_NE(played.out.find("Level after load: scenes/levels/Level2.scene.json"),
              std::string::npos)
        << played.out;

    json after = DumpSave();
    const int bossIncome = Member::Of("models/Upgrades.asset.json#incomeBoss").ShippedValue();
    EXPECT_EQ(money.In(after)["Int32"], 7 + 2 * StationIncome() + bossIncome)
        << "the upgrade's price, two stations and the chest";
    const std::vector<std::string> kept = {"models/PlayerProgress.asset.json#money",
                                           "models/Upgrades.asset.json#sizeLevel",
                                           "models/Upgrades.asset.json#sizePrice",
                                           "models/Upgrades.asset.json#incomeLevel",
                                           "models/HoleRun.asset.json#startBatteryCount",
                                           "models/Finish.asset.json#barCount",
                                           "models/PlayerProgress.asset.json#barFill",
                                           "levels/LevelProgress.asset.json#levelNumber",
                                           "levels/LevelProgress.asset.json#completedLevels",
                                           "levels/LevelProgress.asset.json#nextLevelGUID"};
    const Member sizeLevel = Member::Of("models/Upgrades.asset.json#sizeLevel");
    EXPECT_EQ(sizeLevel.In(after)["Int32"], int(sizeLevel.ShippedValue()) + 1);
    EXPECT_EQ(Member::Of("levels/LevelProgress.asset.json#completedLevels").In(after)["Int32"], 1);

    auto again = Play(60);
    ASSERT_EQ(again.exitCode, 0) << again.errors;
    EXPECT_NE(again.out.find("Level after load: scenes/levels/Level2.scene.json"),
              std::string::npos)
        << again.out;
    json restarted = DumpSave();
    for (const std::string& key : kept)
        EXPECT_EQ(Member::Of(key).In(restarted), Member::Of(key).In(after)) << key;

    EXPECT_EQ(LevelCounts(1), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(LevelCounts(2), (std::vector<int>{0, 0, 0})) << "the second level was not started";
}

} // namespace
