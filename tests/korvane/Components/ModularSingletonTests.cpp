// ModularSingleton authored in scene files: the instance registers in a data model's component
// property, a persistent one survives its scene being loaded again, and a singleton without a
// property stops the load.
#include "engine/app/Content.h"
#include "engine/core/LogCapture.h"
#include "engine/reflect/MethodRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scenes.h"
#include "korvane/Components/ModularSingleton.h"
#include "korvane/MVVM/TypedProperties.h"
#include "tests/korvane/MVVM/ModelFixture.h"
#include "tests/support/ContentFolderTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace korvane::Components::test {
namespace {

// The target of the singletons' _onInitialize; counts across scene loads.
struct SingletonInitCounter final : engine::Component {
    // The count is static because each load of the root scene makes a new counter object.
    // WriteContent sets it back to 0.
    static inline int inits = 0;
    void Count() { ++inits; }
};

} // namespace
} // namespace korvane::Components::test

// The scene JSON names this type as "SingletonInitCounter" and its method as "Count", so the names
// registered here must match those strings.
ENGINE_REGISTER_TYPE(korvane::Components::test::SingletonInitCounter, engine::Component,
                     "SingletonInitCounter", "tests.SingletonInitCounter", "tests");
ENGINE_REGISTER_METHOD(korvane::Components::test::SingletonInitCounter, Count);

namespace korvane::Components::test {
namespace {

using korvane::MVVM::test::Member;
using korvane::MVVM::test::Model;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A null identifier leaves _identifier out of the component altogether, which is how the failing
// case gets a singleton without a property. The call target "#counter" is the id that WriteContent
// gives the Counter object.
json Singleton(bool persistent, json identifier = "Singletons.asset.json#music") {
    json singleton = {
        {"type", "ModularSingleton"},
        {"_persistent", persistent},
        {"_onInitialize", {{"calls", {{{"target", "#counter"}, {"method", "Count"}}}}}}};
    if (!identifier.is_null()) singleton["_identifier"] = {{"_property", identifier}};
    return singleton;
}

class ModularSingletonTest : public engine::test::ContentFolderTest {
protected:
    // The root scene holds the singleton "Music" and the counter; a level scene is empty.
    void WriteContent(const json& singleton) {
        // A test may write content more than once, so both the count and the files of the previous
        // case go first.
        SingletonInitCounter::inits = 0;
        std::filesystem::remove_all(root);
        WriteJson("build.json",
                  {{"scenes", {"scenes/Root.scene.json", "scenes/Level.scene.json"}}});
        WriteJson("Singletons.asset.json",
                  Model({Member("music", "ComponentProperty"), Member("count", "IntProperty")}));
        WriteJson("scenes/Root.scene.json",
                  {{"objects",
                    {{{"name", "Music"}, {"components", {singleton}}},
                     {{"name", "Counter"},
                      {"id", "counter"},
                      {"components", {{{"type", "SingletonInitCounter"}}}}}}}});
        WriteJson("scenes/Level.scene.json", {{"objects", json::array()}});
    }
    engine::Component* Registered() {
        // The content must be loaded into the store before this is called. The result is null
        // while no component is registered in the property.
        return store.Find<MVVM::ComponentProperty>("Singletons.asset.json#music")->Value().Get();
    }
    // Loads the root scene, then the level, then the root scene again.
    struct Seen {
        bool registeredDuringLevel;
        bool firstStillRegistered;
        int inits;
    };
    Seen LoadRootLevelRoot(bool persistent) {
        WriteContent(Singleton(persistent));
        engine::Content::Load(store, root);
        // This load takes effect at once, so the count is checked without a step. The LoadScene
        // calls further down are each followed by a step before anything is read.
        engine::Scenes::LoadSceneImmediate("scenes/Root.scene.json");
        EXPECT_EQ(SingletonInitCounter::inits, 1);
        const engine::Component* first = Registered();
        EXPECT_TRUE(first && first->gameObject().name() == "Music");
        // The ID is kept because a singleton that is not persistent ends with its scene, and its
        // pointer must not be read after that.
        const int firstId = first ? first->GetInstanceID() : 0;

        engine::Scenes::LoadScene("scenes/Level.scene.json");
        world.Step();
        const bool registeredDuringLevel = Registered() != nullptr;

        engine::Scenes::LoadScene("scenes/Root.scene.json");
        world.Step(2); // a duplicate's object goes at the end of the frame after the load
        // One singleton remains either way: the first one when it is persistent, since the
        // reloaded copy is removed, or the new one when the first ended with its scene.
        EXPECT_EQ(engine::FindObjectsByType<ModularSingleton>().size(), 1u);
        const engine::Component* now = Registered();
        // An empty property counts as not registered. A different ID means that a new instance has
        // taken the place of the first.
        return {registeredDuringLevel, now && now->GetInstanceID() == firstId,
                SingletonInitCounter::inits};
    }
};

TEST_F(ModularSingletonTest, APersistentOneStaysRegisteredAndItsReloadedCopyGoesUninitialised) {
    // The first load brings the count to 1 and the reloaded copy adds nothing, so it ends at 1.
    const Seen seen = LoadRootLevelRoot(true);
    EXPECT_TRUE(seen.registeredDuringLevel);
    EXPECT_TRUE(seen.firstStillRegistered);
    EXPECT_EQ(seen.inits, 1) << "the second copy does not invoke _onInitialize";
}

TEST_F(ModularSingletonTest, AnotherOneEndsWithItsSceneAndClearsThePropertyForTheNext) {
    // Both loads of the root scene initialise a singleton here, so the count goes from 1 to 2. The
    // property has to be empty during the level, or the next instance would find it taken.
    const Seen seen = LoadRootLevelRoot(false);
    EXPECT_FALSE(seen.registeredDuringLevel);
    EXPECT_FALSE(seen.firstStillRegistered);
    EXPECT_EQ(seen.inits, 2) << "the reloaded scene's singleton is the new instance";
}

TEST_F(ModularSingletonTest, ASingletonWithoutAComponentPropertyFailsTheLoad) {
    // The first case has no _identifier at all. The second names a member that exists in the model
    // but is an IntProperty, so finding the name is not enough: the kind of property must fit too.
    const json cases[] = {json(nullptr), json("Singletons.asset.json#count")};
    for (const json& identifier : cases) {
        SCOPED_TRACE(identifier.dump());
        WriteContent(Singleton(false, identifier));
        engine::LogCapture log;
        ExpectLoadFault("scenes/Root.scene.json", "Music", "ModularSingleton._identifier",
                        "names no component property of a data model");
    }

    engine::LogCapture log;
    // No scene load is there to be stopped here, so the same fault has to appear as a logged
    // exception. ElementsAre also fails if a second exception is logged.
    world.Create<ModularSingleton>("Loose");
    EXPECT_THAT(log.Messages(engine::LogType::Exception),
                ElementsAre(HasSubstr("Loose: ModularSingleton._identifier names no component")))
        << "one made in code says what is missing when it wakes";
}

} // namespace
} // namespace korvane::Components::test
