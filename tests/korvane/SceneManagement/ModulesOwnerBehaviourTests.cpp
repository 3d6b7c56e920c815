/*
 * Checks how an owner component finds the modules on its object and below it, and takes them
 * through Init, LateInit and DelayedInit. Each Part writes its object's name, the phase and the
 * frame number into a journal, so one list of strings shows order and timing together. The tests
 * cover modules present from the start, modules added while running, and lookup by type.
 */
#include "engine/loop/Time.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "korvane/SceneManagement/ModuleBehaviour.h"
#include "korvane/SceneManagement/ModulesOwnerBehaviour.h"
#include "tests/support/Probe.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvane::SceneManagement::ModuleBehaviour;
using korvane::SceneManagement::ModulesOwnerBehaviour;
using ::testing::ElementsAre;

using engine::test::Journal;

class Ship final : public ModulesOwnerBehaviour<Ship> {
public:
    explicit Ship(Journal& into) : journal(&into) {}
    // Parts hold no journal of their own and reach this one through Owner(), so even the entry for
    // Init depends on the owner being set by then.
    Journal* journal;
};

// Writes "<object>.<phase>@<frame>" for each phase; LateInit also checks that every module of
// the owner was given its owner before it.
class Part : public ModuleBehaviour<Ship> {
public:
    using ModuleBehaviour<Ship>::Init;

protected:
    void Init() override { Record("Init"); }
    void LateInit() override {
        for (auto* module : Owner()->Modules().EnumerateAll())
            if (!module->Owner()) Record("LateInit before every module had its owner");
        Record("LateInit");
    }
    void DelayedInit() override { Record("DelayedInit"); }

private:
    void Record(const std::string& phase) {
        Owner()->journal->push_back(gameObject().name() + "." + phase + "@" +
                                    std::to_string(engine::Time::frameCount()));
    }
};

class Engine final : public Part {};
class Cannon final : public Part {};

class ModulesOwnerTest : public engine::test::JournalFixture, public engine::test::WorldTest {
protected:
    // Ship (Engine) / Hull (Cannon) / Hidden (inactive, Engine).
    Ship& BuildShip() {
        engine::GameObject& root = world.Create("Ship");
        // Added before the Ship on the same object, while the Hull and Hidden modules come after
        // it, so the owner has to find modules created on either side of itself.
        root.AddComponent<Engine>();
        Ship& ship = root.AddComponent<Ship>(journal);
        engine::GameObject& hull = world.Create("Hull", root.transform());
        hull.AddComponent<Cannon>();
        engine::GameObject& hidden = world.Create("Hidden", hull.transform());
        // Deactivated before the component is added, so this Engine starts out on an inactive
        // object.
        hidden.SetActive(false);
        hidden.AddComponent<Engine>();
        return ship;
    }
};

TEST_F(ModulesOwnerTest, ModulesBelowTheOwnerGetThreePhasesInHierarchyOrder) {
    Ship& ship = BuildShip();
    // Init and LateInit fall in frame 1 and DelayedInit in frame 2. The third step shows that no
    // phase runs again, because ElementsAre compares the whole journal.
    world.Step(3);
    EXPECT_THAT(journal,
                ElementsAre("Ship.Init@1", "Hull.Init@1", "Hidden.Init@1", "Ship.LateInit@1",
                            "Hull.LateInit@1", "Hidden.LateInit@1", "Ship.DelayedInit@2",
                            "Hull.DelayedInit@2", "Hidden.DelayedInit@2"))
        << "the inactive descendant's module is found too";
    for (auto* module : ship.Modules().EnumerateAll()) EXPECT_EQ(module->Owner(), &ship);
}

TEST_F(ModulesOwnerTest, AModuleAddedLaterGetsTheSamePhasesTheLastOneAFrameLater) {
    Ship& ship = BuildShip();
    world.Step(2);
    journal.clear();
    // Init and LateInit run inside this call, with no step between it and the check. The entries
    // say "Ship" because they carry the name of the object, not the type of the module.
    Cannon& added = ship.AddNewModule<Cannon>();
    EXPECT_EQ(&added.gameObject(), &ship.gameObject());
    EXPECT_THAT(journal, ElementsAre("Ship.Init@2", "Ship.LateInit@2"));
    world.Step();
    EXPECT_THAT(journal, ElementsAre("Ship.Init@2", "Ship.LateInit@2", "Ship.DelayedInit@3"));

    journal.clear();
    Cannon& doomed = ship.AddNewModule<Cannon>();
    engine::DestroyImmediate(doomed);
    world.Step();
    EXPECT_THAT(journal, ElementsAre("Ship.Init@3", "Ship.LateInit@3"))
        << "a module destroyed before its delayed phase is not called";
}

TEST_F(ModulesOwnerTest, TheContainerFindsModulesByTypeAsTheyAreNow) {
    Ship& ship = BuildShip();
    // No frame has run yet, so the lookups do not depend on the init phases.
    auto& modules = ship.Modules();
    EXPECT_EQ(modules.Get<Cannon>()->gameObject().name(), "Hull");
    EXPECT_EQ(modules.Get<Engine>()->gameObject().name(), "Ship") << "the first in hierarchy order";
    struct Sail : Part {};
    Sail* sail = nullptr;
    EXPECT_FALSE(modules.TryGet(sail));
    EXPECT_EQ(sail, nullptr);

    auto engines = modules.GetAll<Engine>();
    world.Create("Spare", ship.transform()).AddComponent<Engine>();
    std::vector<std::string> found;
    for (Engine* engine : engines) found.push_back(engine->gameObject().name());
    EXPECT_THAT(found, ElementsAre("Ship", "Hidden", "Spare"))
        << "GetAll looks when it is walked, so it sees the module added after the call";

    // Both calls return the same list object, so a reference kept from one call sees its contents
    // change with the next.
    EXPECT_EQ(&ship.FindAllModules(), &ship.FindAllModules()) << "one list, refilled";
}

} // namespace
