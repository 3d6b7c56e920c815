/*
 * Saves a data model with three list members, of flags, ints and names, and reads it back through
 * a save system. The fixture loads the model from JSON and lists it in one DataModelSave, which
 * each system made by StartSaveSystem loads on Init. A test sets lists, saves them or writes a
 * file by hand, changes the lists in memory and loads again.
 */
#include "engine/core/LogCapture.h"
#include "engine/platform/Application.h"
#include "korvane/MVVM/TypedCollectionProperties.h"
#include "korvane/Saving/DataModelSave.h"
#include "korvane/Saving/SaveSystem.h"
#include "tests/korvane/MVVM/ModelFixture.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using korvane::MVVM::BoolCollectionProperty;
using korvane::MVVM::DataModel;
using korvane::MVVM::IntCollectionProperty;
using korvane::MVVM::StringCollectionProperty;
using korvane::MVVM::test::Member;
using korvane::MVVM::test::Model;
using korvane::Saving::DataModelSave;
using korvane::Saving::SaveID;
using korvane::Saving::SaveSystem;
using nlohmann::json;

class CollectionSaveTest : public engine::test::WorldTest {
protected:
    std::filesystem::path dataDir = engine::test::ScratchDir() / "data";
    engine::LogCapture log;
    korvane::MVVM::test::ModelFixture models;
    DataModelSave save;

    void SetUp() override {
        engine::Application::SetPersistentDataPath(dataDir);
        const json saving = {{"_saveState", true}};
        // The members are marked with _saveState; ints also has the default list [7], so that a
        // fall back to defaults differs from an empty list.
        models.Load(
            {{"Lists.asset.json", Model({Member("flags", "BoolCollectionProperty", saving),
                                         Member("ints", "IntCollectionProperty",
                                                {{"_saveState", true}, {"_defaultValue", {7}}}),
                                         Member("names", "StringCollectionProperty", saving)},
                                        "lists-model")}});
        save.SetSaveID(SaveID("Lists"));
        save._models = {engine::Ref<DataModel>(&models.Get<DataModel>("Lists.asset.json"))};
    }
    void TearDown() override { engine::Application::SetPersistentDataPath({}); }

    template <class T> T& member(const char* id) {
        return models.Get<T>(std::string("Lists.asset.json#") + id);
    }
    std::unique_ptr<SaveSystem> StartSaveSystem() {
        auto system = std::make_unique<SaveSystem>();
        system->_saves = {engine::Ref<korvane::Saving::SaveableBase>(&save)};
        // Init loads the listed saves, so the lists may change here even when no file exists.
        system->Init();
        return system;
    }
};

TEST_F(CollectionSaveTest, ListsSavedByOneSystemAreRestoredByTheNext) {
    auto first = StartSaveSystem();
    EXPECT_EQ(member<IntCollectionProperty>("ints").Value(), std::vector<std::int32_t>{7})
        << "no file: defaults";
    member<IntCollectionProperty>("ints").SetValue({4, -5});
    member<BoolCollectionProperty>("flags").Add(true);
    member<StringCollectionProperty>("names").SetValue({"Zoë", ""});
    first->SaveAll();

    // Emptied so that what is read later cannot be left over from before the save. The first
    // system is still alive when the second loads.
    member<IntCollectionProperty>("ints").Clear();
    member<BoolCollectionProperty>("flags").Clear();
    member<StringCollectionProperty>("names").Clear();
    auto second = StartSaveSystem();
    EXPECT_TRUE(save.successfulyLoaded());
    // The extra parentheses keep the macro from splitting its argument at the comma in the braces.
    EXPECT_EQ(member<IntCollectionProperty>("ints").Value(), (std::vector<std::int32_t>{4, -5}));
    EXPECT_EQ(member<BoolCollectionProperty>("flags").Value(), std::vector<bool>{true});
    EXPECT_EQ(member<StringCollectionProperty>("names").Value(),
              (std::vector<std::string>{"Zoë", ""}));
}

TEST_F(CollectionSaveTest, ASavedListOfTheWrongKindIsSetAsideNamingTheMember) {
    auto system = StartSaveSystem();
    // One model under its ID, with a text list stored for ints, which holds numbers.
    const engine::nrbf::EntryArray stored = {
        {"lists-model",
         korvane::Saving::StateToSave({{"ints", std::any(std::vector<std::string>{"x"})}})}};
    // Written past DataModelSave, under the save ID Lists, so that LoadAll finds it as the save's
    // own file.
    system->SaveFile(engine::nrbf::Value(stored), "Lists");
    // Neither the default nor the stored list, so [7] below shows a reset to defaults and not an
    // untouched member.
    member<IntCollectionProperty>("ints").SetValue({1});
    system->LoadAll();
    EXPECT_FALSE(save.successfulyLoaded());
    EXPECT_EQ(member<IntCollectionProperty>("ints").Value(), std::vector<std::int32_t>{7});
    EXPECT_THAT(log.Messages(engine::LogType::Error),
                ::testing::Contains(::testing::AllOf(
                    ::testing::HasSubstr("ints (IntCollectionProperty) is List<String>"),
                    ::testing::HasSubstr("Lists.save.corrupt"))));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "saves/save/Lists.save.corrupt"))
        << "the file is kept";
}

} // namespace
