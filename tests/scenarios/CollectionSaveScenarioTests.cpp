/*
 * Takes list-valued model members through a whole save cycle: the game writes them, the tool dumps
 * and rewrites the file, and the game loads it again. The fixture plays a private copy of the
 * content whose player progress model has four extra list members. Runs in one test share a data
 * directory, so each run starts from the save the previous one left or the test edited. One test
 * covers lists that load, the other a list of the wrong kind.
 */
#include "tests/support/RunProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using engine::test::ReadFileBytes;
using engine::test::RunProcess;
using nlohmann::json;

// The key of the model's entry in the save file; Saved() finds the model by it, not by its path.
constexpr const char* kPlayerProgress = "9d8c7b6a-5f4e-4d3c-8b2a-1f0e9d8c7b6a";
constexpr const char* kModelFile = "models/PlayerProgress.asset.json";

// The defaults serve as both the current and the default value, so a first run without a save
// writes exactly these lists.
json CollectionMember(const std::string& id, const std::string& type, const std::string& guid,
                      json defaults) {
    return {
        {"id", id},
        {"type", type},
        {"_guid", {{"_guid", guid}, {"_userDefinedId", "NO_ID"}, {"_usingUserDefinedId", false}}},
        {"_saveState", true},
        {"_value", defaults},
        {"_defaultValue", defaults}};
}

// The game's content with list members added to the player's progress model, which the
// data-model save covers.
class CollectionSaveScenario : public ::testing::Test {
protected:
    // The paths below are built from this one, so it has to be declared first.
    std::filesystem::path scratch = engine::test::ScratchDir();
    std::filesystem::path assets = scratch / "assets";
    std::filesystem::path data = scratch / "data";
    std::filesystem::path file = data / "saves/save/DataModels.save";

    void SetUp() override {
        std::filesystem::copy(engine::test::AssetsDir(), assets,
                              std::filesystem::copy_options::recursive);
        json model = json::parse(ReadFileBytes(assets / kModelFile));
        // The empty list is spelled json::array() because a bare pair of braces would make a null
        // instead of a list.
        const json members[] = {
            CollectionMember("stars", "IntCollectionProperty",
                             "c0000000-0000-4000-8000-000000000001", {0, 0}),
            CollectionMember("skins", "StringCollectionProperty",
                             "c0000000-0000-4000-8000-000000000002", {"basic"}),
            CollectionMember("tips", "BoolCollectionProperty",
                             "c0000000-0000-4000-8000-000000000003", {false, true}),
            CollectionMember("bosses", "IntCollectionProperty",
                             "c0000000-0000-4000-8000-000000000004", json::array()),
        };
        // A member needs two entries: a "#id" reference in the model's member list and its full
        // definition among the sub-assets.
        for (const json& member : members) {
            model["_members"].push_back("#" + member["id"].get<std::string>());
            model["subAssets"].push_back(member);
        }
        std::ofstream(assets / kModelFile) << model.dump(2);
    }

    // The data directory is not cleared between calls, which is what lets a second run load the
    // first one's save.
    engine::test::ProcessResult Play() {
        return RunProcess(BATTERY_HOLE_EXE,
                          {"--headless", "--frames", "3", "--fixed-dt", "0.02", "--assets",
                           assets.string(), "--data-dir", data.string()});
    }
    // The exit code is checked with EXPECT because ASSERT cannot be used in a function that
    // returns a value; output that is not JSON makes the parse throw.
    json Dump(const std::filesystem::path& save) {
        auto dump = RunProcess(KORVANE_TOOL_EXE, {"save", "dump", save.string()});
        EXPECT_EQ(dump.exitCode, 0) << dump.errors;
        return json::parse(dump.out);
    }
    void Write(const json& content, const std::filesystem::path& save) {
        std::ofstream(scratch / "edited.json") << content.dump(2);
        auto write = RunProcess(
            KORVANE_TOOL_EXE, {"save", "write", (scratch / "edited.json").string(), save.string()});
        ASSERT_EQ(write.exitCode, 0) << write.errors;
    }
    // The saved data of one member of the player's progress model.
    static json& Saved(json& save, const std::string& memberGuid) {
        // Returns a reference into the given document, so a test can edit a list in place and pass
        // the same document to Write(). A member that is not found throws, which fails the test
        // instead of handing back an empty value.
        for (auto& entry : save["Entry[]"])
            if (entry["key"] == kPlayerProgress)
                for (auto& member : entry["value"]["MemberSave[]"])
                    if (member["guid"] == memberGuid) return member["data"];
        throw std::runtime_error("the save holds no member " + memberGuid);
    }
};

TEST_F(CollectionSaveScenario, ListsGoThroughTheSaveFileAndTheSaveTool) {
    auto first = Play();
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    json save = Dump(file);
    EXPECT_EQ(Saved(save, "c0000000-0000-4000-8000-000000000001")["List<Int32>"]["items"],
              json({0, 0}));
    EXPECT_EQ(Saved(save, "c0000000-0000-4000-8000-000000000002")["List<String>"]["items"],
              json({"basic"}));
    EXPECT_EQ(Saved(save, "c0000000-0000-4000-8000-000000000003")["List<Boolean>"]["items"],
              json({false, true}));
    EXPECT_EQ(Saved(save, "c0000000-0000-4000-8000-000000000004")["List<Int32>"]["items"],
              json::array());

    // Nothing was edited yet, so any byte that differs would come from the dump or the write
    // itself.
    Write(save, scratch / "again.save");
    EXPECT_EQ(ReadFileBytes(scratch / "again.save"), ReadFileBytes(file))
        << "dump then write gives the same bytes";

    // A designer edits the lists; the next run loads them and writes them back at quit.
    Saved(save, "c0000000-0000-4000-8000-000000000001")["List<Int32>"]["items"] = {3, 2, 1};
    // Both lists change length, one from two items to three and one from one item to none, so a
    // load that only overwrote the default items in place would be noticed.
    Saved(save, "c0000000-0000-4000-8000-000000000002")["List<String>"]["items"] = json::array();
    Write(save, file);
    auto second = Play();
    ASSERT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_NE(second.out.find("SaveSystem: Next Saves is loaded: \nSTATIC_CONTAINER\nDataModels\n"),
              std::string::npos)
        << second.out;
    // Dumped again after the second run, so the values have passed through the game and not just
    // through the tool.
    json kept = Dump(file);
    EXPECT_EQ(Saved(kept, "c0000000-0000-4000-8000-000000000001")["List<Int32>"]["items"],
              json({3, 2, 1}));
    EXPECT_EQ(Saved(kept, "c0000000-0000-4000-8000-000000000002")["List<String>"]["items"],
              json::array());
}

TEST_F(CollectionSaveScenario, AListOfTheWrongKindIsReportedByMemberAndTheFileIsKept) {
    ASSERT_EQ(Play().exitCode, 0);
    json save = Dump(file);
    // The key names the kind of list, so this puts a list of strings where the "stars" member
    // holds integers.
    Saved(save, "c0000000-0000-4000-8000-000000000001") = {
        {"List<String>", {{"items", {"three"}}, {"capacity", 4}, {"version", 1}}}};
    Write(save, file);
    // Read before the run, so that the copy set aside can be compared with exactly what the game
    // was given.
    const std::string broken = ReadFileBytes(file);

    auto run = Play();
    // A save that cannot be read does not stop the game: the run still ends normally.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    // Both streams are joined because the test does not depend on which one carries the message.
    const std::string log = run.out + run.errors;
    EXPECT_NE(log.find("stars (IntCollectionProperty) is List<String>"), std::string::npos) << log;
    EXPECT_EQ(ReadFileBytes(file.string() + ".corrupt"), broken)
        << "the unreadable save is kept aside";
}

} // namespace
