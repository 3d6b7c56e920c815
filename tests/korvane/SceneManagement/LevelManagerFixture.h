#pragma once
// A level manager over a chain of three levels (L1 with its environment Env, then L2 and L3) in a
// fresh deterministic run, with the scenes Init, Env, L1, L2 and L3 in the build list and its level
// numbers kept in constant value providers. Nothing is loaded yet: a test loads its first scene
// and runs the init sequence itself.
#include "korvane/SceneManagement/WorldGraphManager.h"
#include "korvane/SceneManagement/WorldGraphProjectSettings.h"
#include "tests/korvane/SceneManagement/GraphFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane::SceneManagement::test {

class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* path : {"Init", "Env", "L1", "L2", "L3"}) world.AddScene(path);
        settings._executeInitSequence = true;
        settings._useGraphManagers = true;
        settings._managers.emplace_back(&manager);
        settings.OnEnable();
        manager.SetName("Levels");
        manager._worldGraph = engine::Ref<WorldGraph>(build.Chain({&l1, &l2, &l3}));
        manager._loadFromSave = true;
        manager._references.NextLevelGUID =
            korvane::MVVM::ValueProvider<std::string>(std::string());
        manager._references.CompletedLevelsCount = korvane::MVVM::ValueProvider<int>(0);
        manager._references.CurrentLevelNumber = korvane::MVVM::ValueProvider<int>(0);
    }

    // Steps until no level load runs.
    void Settle() {
        for (int i = 0; i < 20 && WorldGraphManager::IsLoading(); ++i) world.Step(1);
        ASSERT_FALSE(WorldGraphManager::IsLoading());
    }

    // Declared before the world: the world must end first (the manager's modules are assets).
    GraphBuilder build;
    SceneHandle& env = build.Handle("Env");
    SceneHandle& l1 = build.Handle("L1", &env);
    SceneHandle& l2 = build.Handle("L2");
    SceneHandle& l3 = build.Handle("L3");
    WorldGraphManager& manager = build.Own<WorldGraphManager>();
    WorldGraphProjectSettings& settings = build.Own<WorldGraphProjectSettings>();
    engine::test::World world;
};

} // namespace korvane::SceneManagement::test
