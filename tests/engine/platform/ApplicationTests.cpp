/*
 * Tests the process-wide state of Application: where persistent data goes and whether a game is
 * playing. The path tests steer the result through environment variables or an override, then look
 * for the folder on disk inside a scratch folder. Environment and override outlive a single call,
 * so the tests undo what they set: ScopedEnv on leaving its scope, the override by an explicit
 * clear.
 */
#include "engine/loop/Runtime.h"
#include "engine/platform/Application.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets an environment variable for the scope of a test and restores it afterwards.
class ScopedEnv {
public:
    // Copies the old value before changing the variable, because the pointer from getenv may not
    // survive setenv. A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }

private:
    // Kept as a bare pointer, so the name must outlive the guard; string literals do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(Application, PersistentDataPathFollowsXdgDataHomeThenHomeAndIsCreated) {
    auto scratch = test::ScratchDir();
    {
        ScopedEnv xdg("XDG_DATA_HOME", (scratch / "xdg").c_str());
        EXPECT_EQ(Application::persistentDataPath(), scratch / "xdg" / "battery-hole");
        EXPECT_TRUE(std::filesystem::is_directory(scratch / "xdg" / "battery-hole"));
    }
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", (scratch / "home").c_str());
    EXPECT_EQ(Application::persistentDataPath(),
              scratch / "home" / ".local" / "share" / "battery-hole");
}

TEST(Application, AnOverrideWinsUntilCleared) {
    auto scratch = test::ScratchDir();
    ScopedEnv xdg("XDG_DATA_HOME", (scratch / "xdg").c_str());
    Application::SetPersistentDataPath(scratch / "custom");
    EXPECT_EQ(Application::persistentDataPath(), scratch / "custom");
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "custom"));
    // An empty path removes the override, which would otherwise still apply in later tests of the
    // same process.
    Application::SetPersistentDataPath({});
    EXPECT_EQ(Application::persistentDataPath(), scratch / "xdg" / "battery-hole");
}

TEST(Application, IsPlayingWhileARuntimeExistsAndQuitEndsItsLoop) {
    EXPECT_FALSE(Application::isPlaying());
    RuntimeOptions options;
    options.fixedFrameTime = 0.01;
    Runtime runtime(options);
    EXPECT_TRUE(Application::isPlaying());
    int frames = 0;
    runtime.loop().Hook(FrameStage::Update).Add([&] {
        // Quitting in the second Update must end Run with that frame; one frame more would make
        // the count 3.
        if (++frames == 2) Application::Quit();
    });
    runtime.loop().Run();
    EXPECT_EQ(frames, 2);
}

} // namespace
} // namespace engine
