/*
 * Checks which component holds the singleton slot: the first takes it, a later one has its own
 * object destroyed, and the slot empties when its holder ends. Music writes each awake and destroy
 * callback to a journal, together with whether it was the instance. The last test asks the same
 * across scene loads, with and without the persistent flag.
 */
#include "engine/scene/Destroy.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "korvane/SceneManagement/MonoSingleton.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::test::Journal;
using korvane::SceneManagement::MonoSingleton;
using ::testing::ElementsAre;

class Music final : public MonoSingleton<Music> {
public:
    // persistent is inherited, so it is assigned in the body and not in the initializer list. The
    // callbacks below can reach these overrides just once construction is past the base class, so
    // they may rely on _journal.
    explicit Music(Journal& journal, bool keep = false) : _journal(&journal) { persistent = keep; }

protected:
    void OnSingletonAwake(bool isInstance) override {
        _journal->push_back(gameObject().name() + (isInstance ? ".instance" : ".duplicate"));
    }
    void OnSingletonDestroy(bool wasInstance) override {
        _journal->push_back(gameObject().name() + (wasInstance ? ".cleared" : ".left"));
    }

private:
    Journal* _journal;
};

class MonoSingletonTest : public engine::test::JournalFixture, public engine::test::WorldTest {};

TEST_F(MonoSingletonTest, ALaterOneDestroysItsOwnObjectAndTheFirstStays) {
    EXPECT_FALSE(Music::IsOnScene());
    Music& first = world.Create<Music>("First", journal);
    Music& second = world.Create<Music>("Second", journal);
    // The duplicate is marked while it is being created, but its object exists until the step
    // below; after that step the reference must not be used.
    EXPECT_TRUE(second.gameObject().DestroyRequested());
    world.Step();
    EXPECT_EQ(Music::instance.Get(), &first);
    EXPECT_EQ(engine::FindObjectsByType<Music>().size(), 1u);
    EXPECT_THAT(journal, ElementsAre("First.instance", "Second.duplicate", "Second.left"));
}

TEST_F(MonoSingletonTest, OnlyDestroyingTheInstanceClearsIt) {
    Music& first = world.Create<Music>("First", journal);
    Music& second = world.Create<Music>("Second", journal);
    engine::DestroyImmediate(second.gameObject());
    EXPECT_EQ(Music::instance.Get(), &first) << "a duplicate's end leaves the instance";

    engine::DestroyImmediate(first.gameObject());
    EXPECT_FALSE(Music::IsOnScene());
    Music& third = world.Create<Music>("Third", journal);
    EXPECT_EQ(Music::instance.Get(), &third) << "the next one takes over";
    EXPECT_THAT(journal, ElementsAre("First.instance", "Second.duplicate", "Second.left",
                                     "First.cleared", "Third.instance"));
}

TEST(MonoSingletonScenes, APersistentInstanceOutlivesItsSceneAndItsSceneLoadedAgain) {
    for (const bool persistent : {true, false}) {
        SCOPED_TRACE(persistent ? "persistent" : "not persistent");
        // Declared before the world, so it is still alive when the world ends and the last Music
        // reports its destruction.
        Journal journal;
        engine::test::World run; // a run per row: the instance of one must not reach the other
        // The callback runs on each load of Root, so loading the scene again creates a second
        // Music.
        run.AddScene("Root", [&](engine::Scene&) {
            engine::GameObject::Create("Music").AddComponent<Music>(journal, persistent);
        });
        run.AddScene("Level");
        engine::Scenes::LoadSceneImmediate("Root");
        // The id is kept instead of a pointer, because without the flag this object is gone after
        // the next load.
        const int firstId = Music::instance->GetInstanceID();

        engine::Scenes::LoadScene("Level");
        run.Step();
        EXPECT_EQ(Music::IsOnScene(), persistent);

        engine::Scenes::LoadScene("Root");
        run.Step(2); // the duplicate's object goes at the end of the frame after the load
        EXPECT_EQ(engine::FindObjectsByType<Music>().size(), 1u);
        ASSERT_TRUE(Music::IsOnScene());
        // With the flag, the first Music still holds the slot and the reloaded one is the
        // duplicate, so the ids match. Without it, the slot was empty at the reload and the new
        // Music took it, so they differ.
        EXPECT_EQ(Music::instance->GetInstanceID() == firstId, persistent)
            << "the kept one stays the instance; otherwise the reloaded scene's is";
    }
}

} // namespace
