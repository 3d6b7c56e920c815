/*
 * Loads folders of small JSON assets into a store and checks the result. The valid set holds two
 * wallets that refer to each other and to badges inside their files, so references have to be
 * resolved across files and in both directions. Further tests add one broken file at a time and
 * check the exact error, and that a failed load neither adds assets nor drops those loaded
 * earlier. Wallets record their names when enabled, which shows both the order and whether
 * enabling happened.
 */
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct Wallet : engine::DataAsset {
    int coins = 0;
    engine::Ref<Wallet> backup;
    std::vector<engine::Ref<engine::DataAsset>> linked;
    std::vector<std::string>* enabledLog = nullptr;
    void Reflect(engine::Reflector& r) override {
        r.Field("coins", coins);
        r.Field("backup", backup);
        r.Field("linked", linked);
    }
    void OnEnable() override { Enabled().push_back(name()); }
    // One list shared by all wallets and kept between tests, which is why SetUp clears it.
    static std::vector<std::string>& Enabled() {
        static std::vector<std::string> names;
        return names;
    }
};
struct Badge : engine::DataAsset {
    std::string title;
    void Reflect(engine::Reflector& r) override { r.Field("title", title); }
};
// Registered but not derived from DataAsset, so its type name is found and must still be refused.
struct NotAnAsset : engine::Object {};

ENGINE_REGISTER_TYPE(Wallet, engine::DataAsset, "TestWallet", "tests.TestWallet", "tests");
ENGINE_REGISTER_TYPE(Badge, engine::DataAsset, "TestBadge", "tests.TestBadge", "tests");
ENGINE_REGISTER_TYPE(NotAnAsset, engine::Object, "TestNotAnAsset", "tests.TestNotAnAsset", "tests");

constexpr const char* kGuid = "6f1c2a8e-2b7d-4c1e-9a55-0c3f1e2d4b6a";

class AssetStoreTest : public ::testing::Test {
protected:
    std::filesystem::path root = engine::test::ScratchDir() / "assets";
    engine::AssetStore store;

    void SetUp() override { Wallet::Enabled().clear(); }
    void Write(const std::string& relative, const std::string& text) {
        auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Main refers to Spare by path and Spare to Main by GUID, which makes a cycle that no loading
    // order could satisfy in a single pass. The linked list covers a sub-asset of the same file
    // ("#gold"), one of another file (path, then "#silver") and null.
    void WriteValidSet() {
        Write("money/Main.asset.json", std::string(R"({"type": "TestWallet", "guid": ")") + kGuid +
                                           R"(", "coins": 5, "backup": "money/Spare.asset.json",
               "linked": ["#gold", "money/Spare.asset.json#silver", null],
               "subAssets": [{"id": "gold", "type": "TestBadge", "title": "Gold"}]})");
        Write("money/Spare.asset.json",
              std::string(R"({"type": "TestWallet", "name": "Spare wallet",
               "backup": ")") +
                  kGuid + R"(", "subAssets": [{"id": "silver", "type": "TestBadge"}]})");
        // Lacks the .asset.json ending, so the load must pass over it instead of failing on its
        // text.
        Write("readme.txt", "not an asset");
    }
};

TEST_F(AssetStoreTest, LoadsAssetsWithSubAssetsAndReferencesInAnyDirection) {
    WriteValidSet();
    store.LoadAll(root);

    auto* main = store.Find<Wallet>(kGuid);
    ASSERT_NE(main, nullptr);
    // The file gives no name, so the name comes from the file name without .asset.json; Spare
    // below sets its own.
    EXPECT_EQ(main->name(), "Main");
    EXPECT_EQ(main->coins, 5);
    auto* spare = store.Find<Wallet>("money/Spare.asset.json");
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->name(), "Spare wallet");
    EXPECT_EQ(main->backup.Get(), spare);
    EXPECT_EQ(spare->backup.Get(), main);
    ASSERT_EQ(main->linked.size(), 3u);
    EXPECT_EQ(main->linked[0].Get(), store.FindByPath("money/Main.asset.json#gold"));
    EXPECT_EQ(dynamic_cast<Badge*>(main->linked[0].Get())->title, "Gold");
    EXPECT_EQ(main->linked[1].Get(), store.FindByPath("money/Spare.asset.json#silver"));
    // A null entry keeps its slot as an empty reference, so the list still has three elements.
    EXPECT_TRUE(main->linked[2].IsEmpty());
    EXPECT_EQ(Wallet::Enabled(), (std::vector<std::string>{"Main", "Spare wallet"}))
        << "assets are enabled in path order, after every reference is set";
    // Gold and silver, which exist just as sub-assets, are found by type as well.
    EXPECT_EQ(store.FindAll<Badge>().size(), 2u);
}

TEST_F(AssetStoreTest, BrokenFilesNameFileObjectAndFieldAndLoadNothing) {
    struct Case {
        const char* file;
        std::string text;
        const char* object;
        const char* field;
        const char* problem;
    };
    // The first two fail while the text is parsed, so no object name is known yet. In Huge, the
    // second line starts with a space, "coins" with its quotes fills columns 2 to 8, and the
    // number begins at column 11. Twin lies in zz, after money in path order, so the GUID already
    // belongs to Main and Twin is the one reported.
    const Case cases[] = {
        {"broken/Syntax.asset.json", R"({"type": "TestBadge", )", "", "", "not valid JSON"},
        {"broken/Huge.asset.json", "{\"type\": \"TestWallet\",\n \"coins\": 1e400}", "", "coins",
         "number out of range at line 2, column 11"},
        {"broken/Unknown.asset.json", R"({"type": "Nothing"})", "Unknown", "type",
         "unknown type \"Nothing\""},
        {"broken/Plain.asset.json", R"({"type": "TestNotAnAsset"})", "Plain", "type",
         "not a data asset type"},
        {"broken/Missing.asset.json",
         R"({"type": "TestWallet", "backup": "money/None.asset.json"})", "Missing", "backup",
         "no asset has the path \"money/None.asset.json\""},
        {"broken/MissingGuid.asset.json",
         R"({"type": "TestWallet", "backup": "00000000-0000-4000-8000-000000000000"})",
         "MissingGuid", "backup", "no asset has the GUID"},
        {"broken/WrongType.asset.json",
         R"({"type": "TestWallet", "backup": "money/Main.asset.json#gold"})", "WrongType", "backup",
         "not a Wallet"},
        {"broken/Local.asset.json", R"({"type": "TestWallet", "linked": ["#nope"]})", "Local",
         "linked[0]", "nothing has the id \"nope\""},
        {"broken/Field.asset.json", R"({"type": "TestWallet", "coins": "many"})", "Field", "coins",
         "expected an integer"},
        {"zz/Twin.asset.json", std::string(R"({"type": "TestBadge", "guid": ")") + kGuid + "\"}",
         "Twin", "guid", "already used by Main"},
    };
    for (const Case& c : cases) {
        // Removes the previous case's broken file, which would otherwise be loaded again and could
        // be reported first. The store itself is reused, so a failed load must not leave a GUID
        // behind to clash with the next one.
        std::filesystem::remove_all(root);
        WriteValidSet();
        Write(c.file, c.text);
        try {
            store.LoadAll(root);
            ADD_FAILURE() << c.file << " was accepted";
        } catch (const engine::AssetException& error) {
            EXPECT_EQ(error.file(), c.file);
            EXPECT_EQ(error.objectName(), c.object) << error.what();
            EXPECT_EQ(error.field(), c.field) << error.what();
            EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
        }
        EXPECT_EQ(store.FindByPath("money/Main.asset.json"), nullptr) << "nothing is half-loaded";
        // The list is not cleared between cases, so a single wallet enabled in one of them fails
        // this check from then on.
        EXPECT_TRUE(Wallet::Enabled().empty());
    }
}

TEST_F(AssetStoreTest, AFailedLoadKeepsWhatWasLoadedBefore) {
    WriteValidSet();
    store.LoadAll(root);
    // A folder beside root, so the second load meets the bad file alone and none of the valid set.
    auto other = root.parent_path() / "more";
    std::filesystem::create_directories(other);
    // The number 3 stands where the title needs a string.
    std::ofstream(other / "Bad.asset.json") << R"({"type": "TestBadge", "title": 3})";
    EXPECT_THROW(store.LoadAll(other), engine::AssetException);
    // Found by the GUID from the first load, which the failed one must not have cleared.
    EXPECT_NE(store.Find<Wallet>(kGuid), nullptr);
}

} // namespace
