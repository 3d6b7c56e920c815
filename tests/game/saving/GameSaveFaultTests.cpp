// The game's saves while the disk fails: the previous save stays whole, the failure is reported
// once, the game goes on, and the first save after the fault clears writes the current progress.
#include "engine/core/LogCapture.h"
#include "engine/platform/Application.h"
#include "korvane/Saving/SaveSystemCore.h"
#include "tests/game/saving/GameSaves.h"
#include "tests/support/FaultyFileLayer.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using engine::test::FaultyFileLayer;
using game::test::GameSaves;
using Operation = FaultyFileLayer::Operation;

struct Fault {
    const char* what;
    FaultyFileLayer disk;
    std::errc error;
    // The new file is in place and only its folder is not synced: the save counts as written.
    bool replaces = false;
};

std::vector<Fault> Faults() {
    auto one = [](Operation operation, std::errc error) {
        return FaultyFileLayer(operation, "", error);
    };
    auto readOnly = [](std::errc error) {
        FaultyFileLayer disk;
        disk.FailWritesBelow("", error);
        return disk;
    };
    return {
        {"a write that fails", one(Operation::Open, std::errc::io_error), std::errc::io_error},
        {"a full disk", one(Operation::Write, std::errc::no_space_on_device),
         std::errc::no_space_on_device},
        {"a rename that fails", one(Operation::Rename, std::errc::io_error), std::errc::io_error},
        {"a file that cannot be synced", one(Operation::SyncFile, std::errc::io_error),
         std::errc::io_error},
        {"a folder that cannot be synced", one(Operation::SyncFolder, std::errc::io_error),
         std::errc::io_error, true},
        {"a read-only file system", readOnly(std::errc::read_only_file_system),
         std::errc::read_only_file_system},
        {"a folder without write permission", readOnly(std::errc::permission_denied),
         std::errc::permission_denied},
    };
}

// The warnings and errors logged, each once, that name the file and the error.
std::vector<std::string> Reports(const engine::LogCapture& log) {
    std::vector<std::string> reports;
    for (const auto& entry : log.entries())
        if (entry.type != engine::LogType::Log) reports.push_back(entry.message);
    return reports;
}

bool Names(const std::string& message, const fs::path& file, std::errc error) {
    return message.find(file.string()) != std::string::npos &&
           message.find(std::make_error_code(error).message()) != std::string::npos;
}

class GameSaveFaultTest : public engine::test::WorldTest {
protected:
    fs::path content = engine::test::ScratchDir() / "content";
    fs::path dataDir;
    engine::LogCapture log;

    void SetUp() override { GameSaves::CopyContent(content); }
    void TearDown() override { engine::Application::SetPersistentDataPath({}); }

    void UseDataDir(const std::string& name) {
        dataDir = content.parent_path() / name;
        engine::Application::SetPersistentDataPath(dataDir);
    }
    std::vector<std::string> FileBytes() const {
        std::vector<std::string> bytes;
        for (const fs::path& file : GameSaves::SaveFiles(dataDir))
            bytes.push_back(engine::test::ReadFileBytes(file));
        return bytes;
    }
    void ExpectLeftOver(const std::vector<std::string>& bytes) const {
        EXPECT_EQ(FileBytes(), bytes) << "the previous save is whole";
        for (const auto& entry :
             fs::directory_iterator(GameSaves::SaveFiles(dataDir)[0].parent_path()))
            EXPECT_FALSE(entry.path().string().ends_with(".writing")) << entry.path();
    }
    // Each file's failure reported once, in one line naming the file and the error.
    void ExpectReportedOnce(std::errc error) {
        const std::vector<std::string> reports = Reports(log);
        EXPECT_EQ(reports.size(), GameSaves::SaveFiles(dataDir).size())
            << ::testing::PrintToString(reports);
        for (const fs::path& file : GameSaves::SaveFiles(dataDir))
            EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                                    [&](const std::string& m) { return Names(m, file, error); }),
                      1)
                << file << " in " << ::testing::PrintToString(reports);
    }
    void ExpectDecodes() const {
        for (const fs::path& file : GameSaves::SaveFiles(dataDir))
            EXPECT_NO_THROW(korvane::Saving::SaveSystemCore::Deserialize(
                korvane::Saving::SerializationType::Binary, file, 1 << 20))
                << file;
    }
    // A new run's load. The static container is the running save system's, so this comes after
    // the test's own saves.
    void ExpectLoads(int progress) {
        engine::LogCapture loading;
        GameSaves loaded(content);
        EXPECT_EQ(loaded.ModelProgress(), progress);
        EXPECT_EQ(loaded.ContainerProgress(), progress);
        EXPECT_EQ(Reports(loading), std::vector<std::string>{});
    }
};

TEST_F(GameSaveFaultTest, AFailingDiskKeepsThePreviousSaveReportsItOnceAndSavesWhenItClears) {
    for (Fault& fault : Faults()) {
        SCOPED_TRACE(fault.what);
        UseDataDir(fault.what);
        GameSaves saves(content);
        saves.SetProgress(10);
        ASSERT_TRUE(saves.system().SaveAll());
        const std::vector<std::string> before = FileBytes();
        log.Clear();
        {
            engine::ScopedFileLayer scope(fault.disk);
            for (int progress : {11, 12, 13}) {
                saves.SetProgress(progress);
                EXPECT_EQ(saves.system().SaveAll(), fault.replaces);
            }
            if (fault.replaces)
                ExpectDecodes();
            else
                ExpectLeftOver(before);
            ExpectReportedOnce(fault.error);

            fault.disk.faults.clear();
            log.Clear();
            saves.SetProgress(14);
            EXPECT_TRUE(saves.system().SaveAll());
        }
        EXPECT_EQ(Reports(log), std::vector<std::string>{});
        for (const fs::path& file : GameSaves::SaveFiles(dataDir))
            EXPECT_TRUE(
                log.Contains(engine::LogType::Log,
                             "SaveSystem: The save file " + file.string() + " is written again."))
                << file;
        ExpectLoads(14);
    }
}

TEST_F(GameSaveFaultTest, AFirstSaveIntoAFolderThatCannotBeMadeIsReportedOnceAndMadeLater) {
    UseDataDir("data");
    GameSaves saves(content);
    FaultyFileLayer disk;
    disk.FailWritesBelow("", std::errc::read_only_file_system);
    {
        engine::ScopedFileLayer scope(disk);
        for (int progress : {1, 2}) {
            saves.SetProgress(progress);
            EXPECT_FALSE(saves.system().SaveAll());
        }
        EXPECT_FALSE(fs::exists(dataDir / "saves/save"));
        const std::vector<std::string> reports = Reports(log);
        ASSERT_EQ(reports.size(), 2u) << ::testing::PrintToString(reports);
        EXPECT_NE(reports[0].find((dataDir / "saves/save/").string()), std::string::npos);
        disk.faults.clear();
        saves.SetProgress(3);
        EXPECT_TRUE(saves.system().SaveAll());
    }
    ExpectLoads(3);
}

// The game saves through its autosaver (every interval, on pause, focus loss and quit): while the
// disk is full the frames go on, one line per file is logged, and the first autosave after the
// disk has room again writes the progress of that moment. (A run that quits goes on here only to
// show that the quit save leaves nothing behind that stops the frames.)
TEST_F(GameSaveFaultTest, TheAutosaverGoesOnThroughAFullDiskAndSavesOnceItHasRoom) {
    UseDataDir("data");
    GameSaves saves(content);
    korvane::Saving::AutosavingSettings settings = saves.system()._autosavingSettings;
    settings.autosaveInterval.value = 1.0f;
    saves.system().autoSaver()->Initialize(settings);
    saves.SetProgress(10);
    world.Step(61);
    ExpectDecodes();
    const std::vector<std::string> before = FileBytes();
    log.Clear();

    FaultyFileLayer disk(Operation::Write, "", std::errc::no_space_on_device);
    {
        engine::ScopedFileLayer scope(disk);
        saves.SetProgress(11);
        world.Step(5 * 60);
        engine::Application::NotifyPause(true);
        engine::Application::NotifyPause(false);
        engine::Application::NotifyFocus(false);
        engine::Application::NotifyFocus(true);
        engine::Application::NotifyQuit();
        world.Step(60);
        ExpectLeftOver(before);
        ExpectReportedOnce(std::errc::no_space_on_device);
        const std::size_t attempts = std::size_t(
            std::count_if(disk.calls.begin(), disk.calls.end(), [](const std::string& call) {
                return call.ends_with("DataModels.save.writing") && call.starts_with("WriteSynced");
            }));
        EXPECT_GE(attempts, 9u) << "every autosave tried again";

        disk.faults.clear();
        saves.SetProgress(12);
        world.Step(61);
    }
    ExpectLoads(12);
}

} // namespace
