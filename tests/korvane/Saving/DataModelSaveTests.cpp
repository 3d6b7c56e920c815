/*
 * Takes the sample data model through save files: a full save and load, a file that lacks a member
 * and holds an unknown model, and a model added at run time. The fixture keeps pointers to the
 * model and two of its properties, so tests can change values in memory between writing and
 * loading and see which ones the load sets.
 */
#include "engine/core/LogCapture.h"
#include "engine/platform/Application.h"
#include "korvane/MVVM/TypedProperties.h"
#include "korvane/Saving/DataModelSave.h"
#include "korvane/Saving/SaveSystem.h"
#include "tests/korvane/MVVM/ModelFixture.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using korvane::MVVM::DataModel;
using korvane::MVVM::IntProperty;
using korvane::MVVM::StringProperty;
using korvane::Saving::DataModelSave;
using korvane::Saving::SaveID;
using korvane::Saving::SaveSystem;

class DataModelSaveTest : public engine::test::WorldTest {
protected:
    std::filesystem::path dataDir = engine::test::ScratchDir() / "data";
    engine::LogCapture log;
    korvane::MVVM::test::ModelFixture models;
    DataModelSave save;
    // Null until SetUp; the three pointers lead to objects held by models and own nothing.
    DataModel* progress = nullptr;
    IntProperty* money = nullptr;
    StringProperty* name = nullptr;

    void SetUp() override {
        engine::Application::SetPersistentDataPath(dataDir);
        // The sample has to be loaded before Get can find its parts by path and #id.
        models.LoadSample();
        progress = &models.Get<DataModel>(korvane::MVVM::test::ModelFixture::SAMPLE);
        money = &models.Get<IntProperty>(std::string(korvane::MVVM::test::ModelFixture::SAMPLE) +
                                         "#money");
        name = &models.Get<StringProperty>(std::string(korvane::MVVM::test::ModelFixture::SAMPLE) +
                                           "#playerName");
        save.SetSaveID(SaveID("Progress"));
        save._models = {engine::Ref<DataModel>(progress)};
    }
    void TearDown() override { engine::Application::SetPersistentDataPath({}); }

    std::unique_ptr<SaveSystem> StartSaveSystem() {
        auto system = std::make_unique<SaveSystem>();
        system->_saves = {engine::Ref<korvane::Saving::SaveableBase>(&save)};
        system->Init();
        return system;
    }
};

TEST_F(DataModelSaveTest, AModelSavedByOneSystemIsRestoredByTheNext) {
    auto first = StartSaveSystem();
    EXPECT_TRUE(
        log.Contains(engine::LogType::Log,
                     "SaveSystem: Next Saves is loaded: \nSTATIC_CONTAINER WITH DEFAULT VALUE\n"
                     "Progress WITH DEFAULT VALUE\n"));
    EXPECT_EQ(money->Value(), 0) << "no file: the model takes its defaults";
    money->SetValue(450);
    name->SetValue("Ada");
    first->SaveAll();

    // Neither the default 0 nor the saved 450, so 450 after the next Init must come from the file.
    money->SetValue(1);
    name->SetValue("someone else");
    auto second = StartSaveSystem();
    EXPECT_EQ(money->Value(), 450);
    EXPECT_EQ(name->Value(), "Ada");
    EXPECT_TRUE(save.successfulyLoaded());
}

TEST_F(DataModelSaveTest, AMissingModelOrMemberTakesItsDefaultsAndOthersKeepTheirs) {
    // Model GUID to member GUID to value: money is 77, playerName is left out, and the second
    // entry belongs to a model the save does not list.
    engine::nrbf::EntryArray stored = {
        {progress->GUID(),
         korvane::Saving::StateToSave({{money->GUID(), std::any(std::int32_t(77))}})},
        {"no-longer-listed", engine::nrbf::Value(engine::nrbf::MemberSaveArray{})}};
    auto system = StartSaveSystem();
    name->SetValue("changed");
    system->SaveFile(engine::nrbf::Value(stored), "Progress");
    system->LoadAll();
    EXPECT_EQ(money->Value(), 77);
    // A property without a default state is expected to hold an empty string.
    EXPECT_EQ(name->Value(), name->DefaultState().has_value()
                                 ? std::any_cast<std::string>(name->DefaultState())
                                 : "")
        << "a member the state lacks takes its default";

    engine::nrbf::EntryArray written = save.Serialize();
    // Stops the test here if the array is empty, since the next check reads entry 0.
    ASSERT_EQ(written.size(), 1u) << "only the listed models are written";
    EXPECT_EQ(written[0].key, progress->GUID());
}

TEST_F(DataModelSaveTest, RuntimeModelsAreSavedAndRestoredThroughLoadModel) {
    // Unlisted and added again as a runtime model: such a model is written by SaveAll, but LoadAll
    // does not set it.
    save._models.clear();
    save.AddRuntimeModel(*progress);
    auto system = StartSaveSystem();
    money->SetValue(9);
    system->SaveAll();
    money->SetValue(0);
    system->LoadAll();
    EXPECT_EQ(money->Value(), 0) << "loading restores only the listed models";
    // Applies the stored 9 to this one model on request.
    save.LoadModel(*progress);
    EXPECT_EQ(money->Value(), 9);
}

} // namespace
