#include "korvane/MVVM/TypedEvents.h"
#include "korvane/Saving/SavePackage.h"
#include "korvane/Saving/SaveSystem.h"
#include "korvane/Saving/SaveableImpl.h"
#include "engine/core/Exception.h"
#include "engine/core/LogCapture.h"
#include "engine/loop/Time.h"
#include "engine/platform/Application.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using korvane::Saving::AdaptableSave;
using korvane::Saving::SaveID;
using korvane::Saving::SavePackage;
using korvane::Saving::SaveSystem;
namespace nrbf = engine::nrbf;

// A save with one remembered number, default 7.
class Counter final : public AdaptableSave {
public:
    int value = 7;
    void LoadDefault() override { value = 7; }
    nrbf::EntryArray Serialize() override { return {{"value", nrbf::Value(std::int32_t(value))}}; }
    void Deserialize(const nrbf::EntryArray& entries) override {
        _runtimeData.FromSave(entries);
        value = _runtimeData.Find("value") ? _runtimeData.Find("value")->As<std::int32_t>() : 7;
    }
};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

class SaveSystemTest : public engine::test::WorldTest {
protected:
    std::filesystem::path dataDir = engine::test::ScratchDir() / "data";
    engine::LogCapture log;
    std::unique_ptr<SaveSystem> system;
    Counter first, second;
    SavePackage package;
    Counter nested;

    void SetUp() override {
        engine::Application::SetPersistentDataPath(dataDir);
        first.SetSaveID(SaveID("First"));
        second.SetSaveID(SaveID("Second"));
        package.SetSaveID(SaveID("Package"));
        nested.SetSaveID(SaveID("Nested"));
        package._subSaves = {engine::Ref<korvane::Saving::SaveableBase>(&nested)};
        system = NewSystem();
    }
    void TearDown() override { engine::Application::SetPersistentDataPath({}); }

    std::unique_ptr<SaveSystem> NewSystem() {
        auto made = std::make_unique<SaveSystem>();
        made->SetName("SaveSystem");
        made->_saves = {engine::Ref<korvane::Saving::SaveableBase>(&first),
                        engine::Ref<korvane::Saving::SaveableBase>(&second),
                        engine::Ref<korvane::Saving::SaveableBase>(&package)};
        return made;
    }
    std::filesystem::path SaveFile(const std::string& id) { return dataDir / "saves/save" / (id + ".save"); }
};

TEST_F(SaveSystemTest, FirstStartLoadsDefaultsWithTheContainerFirst) {
    system->Init();
    EXPECT_TRUE(log.Contains(engine::LogType::Log,
                             "SaveSystem: Next Saves is loaded: \nSTATIC_CONTAINER WITH DEFAULT VALUE\n"
                             "First WITH DEFAULT VALUE\nSecond WITH DEFAULT VALUE\nPackage WITH DEFAULT VALUE\n"));
    EXPECT_FALSE(nested.successfulyLoaded());
    SaveSystem::Container()->SetInt("coins", 3);
    first.value = 11;
    system->SaveAll();
    EXPECT_TRUE(log.Contains(engine::LogType::Log,
                             "SaveSystem: Next Saves is saved: \nSTATIC_CONTAINER\nFirst\nSecond\nPackage\n"));
    for (const char* id : {"STATIC_CONTAINER", "First", "Second", "Package"})
        EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile(id))) << id;
    EXPECT_FALSE(std::filesystem::exists(SaveFile("First").string() + ".writing"));
}

TEST_F(SaveSystemTest, ASecondRunReadsBackWhatTheFirstWrote) {
    system->Init();
    SaveSystem::Container()->SetString("name", "Zoë");
    first.value = 11;
    nested.value = 5;
    system->SaveAll();

    first.value = second.value = nested.value = 0;
    system = NewSystem();
    log.Clear();
    system->Init();
    EXPECT_EQ(first.value, 11);
    EXPECT_EQ(second.value, 7);
    EXPECT_EQ(nested.value, 5);
    EXPECT_TRUE(nested.successfulyLoaded());
    EXPECT_EQ(SaveSystem::Container()->GetString("name"), "Zoë");
    EXPECT_EQ(SaveSystem::Container()->GetInt("absent", 4), 4);
}

TEST_F(SaveSystemTest, TheContainerFileIsWhatTheStandardFormatterWrites) {
    system->Init();
    auto* container = SaveSystem::Container();
    container->SetInt("coins", 42);
    container->SetString("playerName", "Zoë");
    container->SetFloat("volume", 0.75f);
    container->SetBool("tutorialDone", true);
    container->SetInt("negative", -7);
    system->SaveAll();
    EXPECT_EQ(ReadFile(SaveFile("STATIC_CONTAINER")),
              ReadFile(engine::test::SourceDir() / "tests/engine/nrbf/golden/static_container.save"));
}

TEST_F(SaveSystemTest, APackageFileLackingANestedKeyGivesThatSaveItsDefaults) {
    nrbf::EntryArray withoutNested = {{"Other", nrbf::Value(std::int32_t(1))}};
    std::filesystem::create_directories(SaveFile("Package").parent_path());
    system->Init();
    system->SaveFile(nrbf::Value(withoutNested), "Package");
    nested.value = 99;
    system->LoadAll();
    EXPECT_EQ(nested.value, 7);
    EXPECT_TRUE(package.successfulyLoaded());
}

TEST_F(SaveSystemTest, DuplicateAndUnsafeIdsAreRefusedAndNamed) {
    second.SetSaveID(SaveID("First"));
    Counter escaping;
    escaping.SetName("Escaping");
    escaping.SetSaveID(SaveID("../outside"));
    system->_saves.push_back(engine::Ref<korvane::Saving::SaveableBase>(&escaping));
    system->Init();
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "SaveSystem: The saveID First of " + second.ToString() +
                                 " are already exists, it must be unique!"));
    for (const char* bad : {"../x", "a/b", "..", "/etc/passwd"})
        EXPECT_THROW(system->SaveFile(nrbf::Value(nrbf::EntryArray{}), bad), engine::ArgumentException) << bad;
    EXPECT_THROW(system->AddSubFolder("../up"), engine::ArgumentException);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "saves/outside.save"));
}

TEST_F(SaveSystemTest, AnUnreadableFileIsKeptAsideAndTheSaveStartsFromDefaults) {
    std::filesystem::create_directories(SaveFile("First").parent_path());
    std::ofstream(SaveFile("First"), std::ios::binary) << "not a save";
    system->Init();
    EXPECT_EQ(first.value, 7);
    EXPECT_FALSE(first.successfulyLoaded());
    EXPECT_EQ(ReadFile(SaveFile("First").string() + ".corrupt"), "not a save");
    auto errors = log.Messages(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(SaveFile("First").string()), std::string::npos) << errors[0];
    system->SaveAll();
    EXPECT_EQ(ReadFile(SaveFile("First").string() + ".corrupt"), "not a save") << "nothing overwrites it";
}

TEST_F(SaveSystemTest, AFailedWriteLeavesThePreviousFileWhole) {
    system->Init();
    first.value = 11;
    system->SaveAll();
    std::string before = ReadFile(SaveFile("First"));
    EXPECT_THROW(system->SaveFile(nrbf::Value(nrbf::EntryArray{{"bad", nrbf::Value(std::string("\xff\xfe"))}}), "First"),
                 engine::ArgumentException);
    EXPECT_EQ(ReadFile(SaveFile("First")), before);
}

TEST_F(SaveSystemTest, FoldersAreClampedSlashedCopiedAndDeleted) {
    system->AddSubFolder("slot2/");
    system->Init();
    EXPECT_EQ(system->GetSubFolderPath(1), system->RootSavePath() + "slot2/");
    system->ChangeSubFolder(5);
    EXPECT_EQ(system->CurrentSubFolderId(), 1);
    system->ChangeSubFolder(-3);
    EXPECT_EQ(system->CurrentSubFolderId(), 0);

    system->SaveAll();
    EXPECT_TRUE(system->CopySubFolder(0));
    EXPECT_TRUE(std::filesystem::is_regular_file(system->GetSubFolderPath(2) + "First.save"));
    system->DeleteCurrentSave();
    EXPECT_FALSE(std::filesystem::exists(system->CurrentSavePath()));
    system->SaveAll();
    EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile("First"))) << "the next save recreates the folder";
}

TEST_F(SaveSystemTest, TheAutosaverSavesOnItsIntervalOfScaledTimeAndOnQuit) {
    system->_autosavingSettings.autosaveInterval.value = 1.0f;
    system->Init();
    int saves = 0;
    SaveSystem::onBeforeSave().Add([&saves] { ++saves; });
    world.Step(59);
    EXPECT_EQ(saves, 0);
    world.Step(2);
    EXPECT_EQ(saves, 1);
    engine::Time::SetTimeScale(0);
    world.Step(120);
    EXPECT_EQ(saves, 1) << "paused time does not count";
    engine::Time::SetTimeScale(1);
    system->autoSaver()->saveAllowed = false;
    engine::Application::NotifyQuit();
    EXPECT_EQ(saves, 1);
    system->autoSaver()->saveAllowed = true;
    engine::Application::NotifyQuit();
    EXPECT_EQ(saves, 2);
    SaveSystem::onBeforeSave().Clear();
}

} // namespace

namespace {

TEST_F(SaveSystemTest, InvokingASaveTriggerSavesEverythingUntilTheSystemIsTornDown) {
    korvane::MVVM::VoidEvent trigger;
    system->_saveTriggers.emplace_back(&trigger);
    system->_saveTriggers.emplace_back();
    system->Init();
    int saves = 0;
    SaveSystem::onBeforeSave().Add([&saves] { ++saves; });
    trigger.Invoke();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile("First")));
    system->Destory();
    trigger.Invoke();
    EXPECT_EQ(saves, 1);
    SaveSystem::onBeforeSave().Clear();
}

} // namespace
