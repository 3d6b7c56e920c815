/*
 * Drives a whole SaveSystem against files in a scratch folder: first start, restart, damaged and
 * unreadable files, failed writes, refused IDs, sub folders, autosaving and save triggers. The
 * fixture lists two counters and a package holding a third; a test calls Init, which loads them,
 * changes values, saves, and often makes a new system to stand for the next run. Values are
 * usually changed in memory before a reload so that the result shows its source. Disk faults come
 * from a FaultyFileLayer put in place for one block, and the log is checked for what was reported.
 */
#include "engine/core/Exception.h"
#include "engine/core/LogCapture.h"
#include "engine/loop/Time.h"
#include "engine/platform/Application.h"
#include "korvane/MVVM/TypedEvents.h"
#include "korvane/Saving/SavePackage.h"
#include "korvane/Saving/SaveSystem.h"
#include "korvane/Saving/SaveSystemCore.h"
#include "korvane/Saving/SaveableImpl.h"
#include "tests/support/FaultyFileLayer.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

using engine::test::FaultyFileLayer;
using korvane::Saving::AdaptableSave;
using korvane::Saving::SaveID;
using korvane::Saving::SavePackage;
using korvane::Saving::SaveSystem;
using korvane::Saving::SaveSystemCore;
namespace nrbf = engine::nrbf;

// A save with one remembered number, default 7.
class Counter final : public AdaptableSave {
public:
    int value = 7;
    void LoadDefault() override { value = 7; }
    nrbf::EntryArray Serialize() override { return {{"value", nrbf::Value(std::int32_t(value))}}; }
    void Deserialize(const nrbf::EntryArray& entries) override {
        // Find searches _runtimeData, so it is filled first. A missing key gives 7, so a file
        // without value reads like a fresh start.
        _runtimeData.FromSave(entries);
        value = _runtimeData.Find("value") ? _runtimeData.Find("value")->As<std::int32_t>() : 7;
    }
};

// Bytes as they are, with no newline conversion. A file that cannot be opened gives an empty
// string.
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

    // Init is left to the test, which can first set limits, folders, triggers or extra saves that
    // Init has to see.
    std::unique_ptr<SaveSystem> NewSystem() {
        auto made = std::make_unique<SaveSystem>();
        made->SetName("SaveSystem");
        made->_saves = {engine::Ref<korvane::Saving::SaveableBase>(&first),
                        engine::Ref<korvane::Saving::SaveableBase>(&second),
                        engine::Ref<korvane::Saving::SaveableBase>(&package)};
        return made;
    }
    // The folder named save is the sub folder with index 0. The path follows dataDir, which one
    // test changes between its cases.
    std::filesystem::path SaveFile(const std::string& id) {
        return dataDir / "saves/save" / (id + ".save");
    }
    // The logged message of that severity that holds every one of the parts, or "".
    std::string LoggedWith(engine::LogType type, std::initializer_list<std::string> parts) {
        // The first match wins, and tests compare with an empty string to learn whether there was
        // one.
        for (const std::string& message : log.Messages(type))
            if (std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
                    return message.find(part) != std::string::npos;
                }))
                return message;
        return {};
    }
};

TEST_F(SaveSystemTest, FirstStartLoadsDefaultsWithTheContainerFirst) {
    system->Init();
    EXPECT_TRUE(log.Contains(
        engine::LogType::Log,
        "SaveSystem: Next Saves is loaded: \nSTATIC_CONTAINER WITH DEFAULT VALUE\n"
        "First WITH DEFAULT VALUE\nSecond WITH DEFAULT VALUE\nPackage WITH DEFAULT VALUE\n"));
    EXPECT_FALSE(nested.successfulyLoaded());
    SaveSystem::Container()->SetInt("coins", 3);
    first.value = 11;
    system->SaveAll();
    EXPECT_TRUE(log.Contains(
        engine::LogType::Log,
        "SaveSystem: Next Saves is saved: \nSTATIC_CONTAINER\nFirst\nSecond\nPackage\n"));
    for (const char* id : {"STATIC_CONTAINER", "First", "Second", "Package"})
        EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile(id))) << id;
    // Writing goes to a .writing file first; none may be left after a good save.
    EXPECT_FALSE(std::filesystem::exists(SaveFile("First").string() + ".writing"));
}

TEST_F(SaveSystemTest, ASecondRunReadsBackWhatTheFirstWrote) {
    system->Init();
    SaveSystem::Container()->SetString("name", "Zoë");
    first.value = 11;
    nested.value = 5;
    system->SaveAll();

    // 0 is neither the default 7 nor a saved value, so 11, 7 and 5 have to be set by the load.
    first.value = second.value = nested.value = 0;
    // The old system is destroyed here, before the new one runs Init.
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
    // The whole file is compared byte for byte, so a change to a value above needs a matching
    // change in the golden file.
    EXPECT_EQ(
        ReadFile(SaveFile("STATIC_CONTAINER")),
        ReadFile(engine::test::SourceDir() / "tests/engine/nrbf/golden/static_container.save"));
}

TEST_F(SaveSystemTest, APackageFileLackingANestedKeyGivesThatSaveItsDefaults) {
    // A valid package file, but with no entry for Nested.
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
    // first comes earlier in _saves, so it keeps the ID and second is refused.
    second.SetSaveID(SaveID("First"));
    Counter escaping;
    escaping.SetName("Escaping");
    escaping.SetSaveID(SaveID("../outside"));
    Counter tooLong;
    tooLong.SetName("TooLong");
    tooLong.SetSaveID(SaveID(std::string(300, 'x')));
    system->_saves.push_back(engine::Ref<korvane::Saving::SaveableBase>(&escaping));
    system->_saves.push_back(engine::Ref<korvane::Saving::SaveableBase>(&tooLong));
    system->Init();
    // One each for the taken ID, the path outside the folder and the 300-byte ID.
    EXPECT_EQ(log.Messages(engine::LogType::Error).size(), 3u);
    EXPECT_NE(LoggedWith(engine::LogType::Error, {std::string(300, 'x'), "300 bytes long"}), "");
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "SaveSystem: The saveID First of " + second.ToString() +
                                 " are already exists, it must be unique!"));
    // With ".save" the longest ID names a file of MAX_NAME_BYTES, leaving room for the suffixes.
    const std::string longest(SaveSystemCore::MAX_NAME_BYTES - 5, 'y');
    // Refused for leaving the folder, holding a slash or being absolute, or for length: longest
    // plus .save fills MAX_NAME_BYTES exactly, so one more y is too many.
    for (const std::string& bad :
         {std::string("../x"), std::string("a/b"), std::string(".."), std::string("/etc/passwd"),
          longest + "y", std::string(300, 'x')})
        EXPECT_THROW(system->SaveFile(nrbf::Value(nrbf::EntryArray{}), bad),
                     engine::ArgumentException)
            << bad;
    system->SaveFile(nrbf::Value(nrbf::EntryArray{}), longest);
    EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile(longest)));
    EXPECT_THROW(system->AddSubFolder("../up"), engine::ArgumentException);
    // Where ../outside would have led from saves/save.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "saves/outside.save"));
}

TEST_F(SaveSystemTest, AnUnreadableFileIsKeptAsideAndTheSaveStartsFromDefaults) {
    std::filesystem::create_directories(SaveFile("First").parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before Init
    // reads it.
    std::ofstream(SaveFile("First"), std::ios::binary) << "not a save";
    system->Init();
    EXPECT_EQ(first.value, 7);
    EXPECT_FALSE(first.successfulyLoaded());
    EXPECT_EQ(ReadFile(SaveFile("First").string() + ".corrupt"), "not a save");
    auto errors = log.Messages(engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(SaveFile("First").string()), std::string::npos) << errors[0];
    // This writes a new First.save, while the kept copy must stay as it was.
    system->SaveAll();
    EXPECT_EQ(ReadFile(SaveFile("First").string() + ".corrupt"), "not a save")
        << "nothing overwrites it";
}

TEST_F(SaveSystemTest, AFailedWriteLeavesThePreviousFileWhole) {
    system->Init();
    first.value = 11;
    system->SaveAll();
    std::string before = ReadFile(SaveFile("First"));
    // These bytes are not valid UTF-8, so they are refused as a string value, and the refusal must
    // leave the old file as it was.
    EXPECT_THROW(
        system->SaveFile(
            nrbf::Value(nrbf::EntryArray{{"bad", nrbf::Value(std::string("\xff\xfe"))}}), "First"),
        engine::ArgumentException);
    EXPECT_EQ(ReadFile(SaveFile("First")), before);

    {
        // Fails writes to First's temporary file alone, so the other saves go through.
        FaultyFileLayer disk(FaultyFileLayer::Operation::Write, "First.save.writing",
                             std::errc::no_space_on_device);
        // In force until the block ends, where scope is destroyed before the disk it refers to.
        engine::ScopedFileLayer scope(disk);
        second.value = 12;
        log.Clear();
        // False when even one save fails. The second call repeats the fault to show that the error
        // is logged once.
        EXPECT_FALSE(system->SaveAll());
        EXPECT_FALSE(system->SaveAll());
        const auto errors = log.Messages(engine::LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << "once while the fault lasts";
        EXPECT_NE(LoggedWith(engine::LogType::Error,
                             {SaveFile("First").string(),
                              std::make_error_code(std::errc::no_space_on_device).message()}),
                  "")
            << errors[0];
        EXPECT_NE(LoggedWith(engine::LogType::Log, {"\nFirst NOT SAVED\nSecond\n"}), "");
    }
    EXPECT_EQ(ReadFile(SaveFile("First")), before);
    EXPECT_FALSE(std::filesystem::exists(SaveFile("First").string() + ".writing"));
    // 0 in memory, so 12 has to come from the file written during the fault.
    second.value = 0;
    system->Load(second);
    EXPECT_EQ(second.value, 12) << "the saves after the failed one are still written";

    // 2000 characters cannot fit in 1000 bytes; the limit holds for writing as well as for
    // reading.
    system->_directorySettings.maxFileSize = 1000;
    EXPECT_THROW(
        system->SaveFile(
            nrbf::Value(nrbf::EntryArray{{"value", nrbf::Value(std::string(2000, 'x'))}}), "First"),
        engine::IOException)
        << "the next run could not read it back";
    EXPECT_EQ(ReadFile(SaveFile("First")), before);
}

TEST_F(SaveSystemTest, StartingRemovesOnlyTheTemporariesOfUnfinishedWrites) {
    system->Init();
    first.value = 11;
    system->SaveAll();
    const std::filesystem::path slot2 = dataDir / "saves/slot2";
    std::filesystem::create_directories(slot2);
    std::ofstream(SaveFile("First").string() + ".writing") << "half a save";
    std::ofstream(slot2 / "Second.save.writing") << "half a save";
    // replace_extension swaps .save for .writing, which gives notes.writing and not
    // notes.save.writing, the form an unfinished save leaves.
    std::ofstream(SaveFile("notes").replace_extension(".writing")) << "not a save's temporary";

    first.value = 0;
    system = NewSystem();
    // Added before Init, so that the clean-up reaches slot2 as well as the current folder.
    system->AddSubFolder("slot2");
    system->Init();
    EXPECT_FALSE(std::filesystem::exists(SaveFile("First").string() + ".writing"));
    EXPECT_FALSE(std::filesystem::exists(slot2 / "Second.save.writing"));
    EXPECT_TRUE(std::filesystem::exists(SaveFile("notes").replace_extension(".writing")));
    EXPECT_EQ(first.value, 11) << "the save itself is untouched";
    EXPECT_NE(LoggedWith(engine::LogType::Log, {SaveFile("First").string() + ".writing"}), "");
}

TEST_F(SaveSystemTest, AContainerFileWithARepeatedKeyLeavesTheContainerAtItsDefaults) {
    system->Init();
    // coins comes twice with gems between, so a reader that took entries until the repeat would
    // leave both keys behind; the checks below allow neither.
    system->SaveFile(nrbf::Value(nrbf::EntryArray{{"coins", nrbf::Value(std::int32_t(1))},
                                                  {"gems", nrbf::Value(std::int32_t(2))},
                                                  {"coins", nrbf::Value(std::int32_t(3))}}),
                     "STATIC_CONTAINER");
    system = NewSystem();
    system->Init();
    EXPECT_FALSE(SaveSystem::Container()->HasValue("coins"));
    EXPECT_FALSE(SaveSystem::Container()->HasValue("gems"));
    EXPECT_NE(
        LoggedWith(engine::LogType::Error, {SaveFile("STATIC_CONTAINER").string(), "Key: coins"}),
        "");
    EXPECT_TRUE(std::filesystem::exists(SaveFile("STATIC_CONTAINER").string() + ".corrupt"));
}

TEST_F(SaveSystemTest, AFileThatCannotBeReadButIsNotDamagedIsKeptInPlaceAndNotOverwritten) {
    struct Case {
        const char* what;
        // Empty for the case where the disk works and a small size limit is what stops the read.
        std::optional<FaultyFileLayer::Operation> failing;
        std::errc error;
        std::string reason;
    };
    const Case cases[] = {
        {"refused access", FaultyFileLayer::Operation::Read, std::errc::permission_denied,
         std::make_error_code(std::errc::permission_denied).message()},
        {"an I/O error", FaultyFileLayer::Operation::Size, std::errc::io_error,
         std::make_error_code(std::errc::io_error).message()},
        {"a file above the size limit", std::nullopt, {}, "more than 1000 (the limit set by"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder per case, so that no case finds the file kept by the one before.
        dataDir = engine::test::ScratchDir() / c.what;
        engine::Application::SetPersistentDataPath(dataDir);
        system = NewSystem();
        system->Init();
        // Larger than the limit of the third case, which the other saves stay below.
        system->SaveFile(
            nrbf::Value(nrbf::EntryArray{{"value", nrbf::Value(std::int32_t(11))},
                                         {"padding", nrbf::Value(std::string(1000, '.'))}}),
            "First");
        const std::string before = ReadFile(SaveFile("First"));

        {
            // Lets everything through unless the case replaces it with one that fails on
            // First.save.
            FaultyFileLayer disk;
            if (c.failing) disk = FaultyFileLayer(*c.failing, "First.save", c.error);
            engine::ScopedFileLayer scope(disk);
            system = NewSystem();
            // Set before Init, which does the reading. The padding alone is 1000 characters, so
            // the file is above the limit.
            if (!c.failing) system->_directorySettings.maxFileSize = 1000;
            log.Clear();
            first.value = 0;
            system->Init();
            EXPECT_EQ(first.value, 7);
            EXPECT_FALSE(first.successfulyLoaded());
            EXPECT_NE(LoggedWith(engine::LogType::Error,
                                 {SaveFile("First").string(), c.reason, "kept where it is"}),
                      "")
                << ::testing::PrintToString(log.messages());
            // Were 12 written, the file would differ from before and the last check would not find
            // 11.
            first.value = 12;
            EXPECT_FALSE(system->SaveAll());
            EXPECT_FALSE(system->SaveAll());
            EXPECT_NE(LoggedWith(engine::LogType::Warning,
                                 {SaveFile("First").string(), "is not written"}),
                      "");
            EXPECT_EQ(log.Messages(engine::LogType::Warning).size(), 1u) << "once, not per save";
            EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile("Second")))
                << "the other saves are written";
        }
        EXPECT_EQ(ReadFile(SaveFile("First")), before);
        EXPECT_FALSE(std::filesystem::exists(SaveFile("First").string() + ".corrupt"));

        // Outside the block and with the default limit again, so the same file can be read.
        system = NewSystem();
        system->Init();
        EXPECT_EQ(first.value, 11) << "once the cause is gone the progress is back";
    }
}

TEST_F(SaveSystemTest, ASaveRefusedForATakenIdIsNeitherLoadedNorSaved) {
    // Two clashes are set up: second takes an ID used in the system's list, nestedTwin one used in
    // the package's.
    second.SetSaveID(SaveID("First"));
    Counter nestedTwin;
    nestedTwin.SetSaveID(SaveID("Nested"));
    package._subSaves.emplace_back(&nestedTwin);
    system->Init();
    first.value = 11;
    second.value = 22;
    nested.value = 5;
    nestedTwin.value = 6;
    system->SaveAll();

    // The accepted saves get 0, which the load must replace. The refused ones get 7: second would
    // become 11 and nestedTwin 5 if they were given the file's values.
    first.value = nested.value = 0;
    second.value = nestedTwin.value = 7;
    system = NewSystem();
    system->Init();
    EXPECT_EQ(first.value, 11);
    EXPECT_EQ(nested.value, 5);
    EXPECT_EQ(second.value, 7) << "keeps its defaults";
    EXPECT_EQ(nestedTwin.value, 7) << "keeps its defaults";
    EXPECT_NE(LoggedWith(engine::LogType::Log,
                         {"Next Saves is loaded: \nSTATIC_CONTAINER\nFirst\nPackage\n"}),
              "")
        << ::testing::PrintToString(log.messages());
}

TEST_F(SaveSystemTest, FoldersAreClampedSlashedCopiedAndDeleted) {
    system->AddSubFolder("slot2/");
    system->Init();
    EXPECT_EQ(system->GetSubFolderPath(1), system->RootSavePath() + "slot2/");
    // Two folders are known, 0 and 1, so 5 is pulled down to 1, and -3 below is pulled up to 0.
    system->ChangeSubFolder(5);
    EXPECT_EQ(system->CurrentSubFolderId(), 1);
    system->ChangeSubFolder(-3);
    EXPECT_EQ(system->CurrentSubFolderId(), 0);

    system->SaveAll();
    // The copy becomes a new folder at the next index, 2.
    EXPECT_TRUE(system->CopySubFolder(0));
    EXPECT_TRUE(std::filesystem::is_regular_file(system->GetSubFolderPath(2) + "First.save"));
    system->DeleteCurrentSave();
    EXPECT_FALSE(std::filesystem::exists(system->CurrentSavePath()));
    system->SaveAll();
    EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile("First")))
        << "the next save recreates the folder";
}

TEST_F(SaveSystemTest, TheAutosaverSavesOnItsIntervalOfScaledTimeAndOnQuit) {
    system->_autosavingSettings.autosaveInterval.value = 1.0f;
    system->Init();
    int saves = 0;
    // The event is static and the handler refers to the local saves, so it has to be cleared
    // before the test ends.
    SaveSystem::onBeforeSave().Add([&saves] { ++saves; });
    // At 60 frames a second 59 frames are about 0.98 s, and 61 are past the interval of 1 s.
    world.Step(59);
    EXPECT_EQ(saves, 0);
    world.Step(2);
    EXPECT_EQ(saves, 1);
    engine::Time::SetTimeScale(0);
    // 2 s of frames, twice the interval, add nothing at a time scale of 0.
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

TEST_F(SaveSystemTest, TheIntervalAutosaveFiresAfterMillionsOfMicrosecondFrames) {
    korvane::Saving::AutosavingSettings settings;
    settings.autosaveInterval.value = 40.0f;
    auto& saver = world.Create<korvane::Saving::AutoSaver>("autosaver");
    saver.Initialize(settings);
    int saves = 0;
    saver.onBeforeAutoSave.Add([&saves] { ++saves; });
    // An uncapped headless run: a float total of such steps stops growing at 32 s.
    for (int frame = 0; frame < 27'000'000; ++frame) saver.Advance(1.5e-6);
    // 27,000,000 steps of 1.5 microseconds are 40.5 s: past the interval of 40 s once, and well
    // short of a second time. Float values from 32 to 64 lie about 3.8 microseconds apart, so
    // adding a step of 1.5 would round away.
    EXPECT_EQ(saves, 1);
}

} // namespace

namespace {

TEST_F(SaveSystemTest, InvokingASaveTriggerSavesEverythingUntilTheSystemIsTornDown) {
    korvane::MVVM::VoidEvent trigger;
    system->_saveTriggers.emplace_back(&trigger);
    // An empty entry in the list must not stop Init.
    system->_saveTriggers.emplace_back();
    system->Init();
    int saves = 0;
    SaveSystem::onBeforeSave().Add([&saves] { ++saves; });
    trigger.Invoke();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(SaveFile("First")));
    // Detaches the system from the trigger, so the Invoke after it saves nothing.
    system->Destory();
    trigger.Invoke();
    EXPECT_EQ(saves, 1);
    // Drops the handler, which holds a reference to the local saves.
    SaveSystem::onBeforeSave().Clear();
}

} // namespace
