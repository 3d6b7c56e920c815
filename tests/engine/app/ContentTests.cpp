/*
 * Checks how a content folder is loaded: templates become objects in the store, and the scene list
 * in build.json is returned or refused. The fixture writes small JSON files into a scratch folder,
 * and the tests then run the load on that folder. The list of scenes in BuildSettings is shared by
 * the whole process, so the tests save it first and either restore it or check that it did not
 * change.
 */
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/loop/Runtime.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/GameObject.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class ContentTest : public ::testing::Test {
protected:
    std::filesystem::path scratch = engine::test::ScratchDir();
    // Built from scratch, so it has to be declared after it.
    std::filesystem::path root = scratch / "assets";
    engine::AssetStore store;

    void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // The first entry is valid, which makes the tested one scenes[1]. The text goes into the JSON
    // unescaped, so a caller wanting one backslash in the entry must pass two.
    void WriteBuildList(const std::string& second) {
        Write(root / "build.json", R"({"scenes": ["scenes/A.scene.json", ")" + second + R"("]})");
    }
};

TEST_F(ContentTest, TemplatesLoadBeforeTheRunHasAScene) {
    // The game and the tools load their content right after making the run, as here.
    const std::vector<std::string> listBefore = engine::BuildSettings::scenes();
    engine::Runtime runtime;
    Write(root / "templates/Cell.template.json",
          R"({"name": "Cell", "children": [{"name": "Cap"}]})");
    Write(root / "scenes/A.scene.json",
          R"({"objects": [{"template": "templates/Cell.template.json"}]})");
    Write(root / "build.json", R"({"scenes": ["scenes/A.scene.json"]})");
    EXPECT_EQ(engine::Content::Load(store, root), std::vector<std::string>{"scenes/A.scene.json"});
    auto* cell = store.Find<engine::GameObject>("templates/Cell.template.json");
    ASSERT_NE(cell, nullptr);
    // The one child is Cap, so nested template objects are built even with no scene loaded.
    EXPECT_EQ(cell->transform().childCount(), 1);
    runtime.Shutdown();
    store.Clear();
    // The list outlives both the run and the store, so it is put back for later tests.
    engine::BuildSettings::SetScenes(listBefore);
}

TEST_F(ContentTest, BuildListEntriesMustBePlainPathsBelowTheAssetsFolder) {
    engine::test::World world;
    Write(root / "scenes/A.scene.json", R"({"objects": []})");
    Write(scratch / "outside/B.scene.json",
          R"({"objects": []})"); // exists, but not below the folder
    const std::vector<std::string> listBefore = engine::BuildSettings::scenes();
    struct Case {
        std::string entry;
        std::string problem;
    };
    // Some of these lead to a real scene, even one inside the folder, as
    // scenes/../scenes/A.scene.json does, so the refusal must come from how the path is written.
    const Case cases[] = {
        {(scratch / "outside/B.scene.json").string(), "is an absolute path"},
        {"../outside/B.scene.json", "goes up with \"..\""},
        {"scenes/../../outside/B.scene.json", "goes up with \"..\""},
        {"scenes/../scenes/A.scene.json", "goes up with \"..\""},
        {"./scenes/A.scene.json", "is not written plainly; give it as \"scenes/A.scene.json\""},
        {"scenes//A.scene.json", "is not written plainly; give it as \"scenes/A.scene.json\""},
        {"scenes\\\\A.scene.json", "holds a backslash"},
        {"scenes/A.json", "is not a scene file"},
    };
    for (const Case& c : cases) {
        WriteBuildList(c.entry);
        try {
            engine::Content::Load(store, root);
            ADD_FAILURE() << c.entry << " was accepted";
        } catch (const engine::AssetException& error) {
            EXPECT_EQ(error.file(), "build.json") << error.what();
            EXPECT_EQ(error.field(), "scenes[1]") << error.what();
            EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
        }
        // A refused list must leave the earlier one in place.
        EXPECT_EQ(engine::BuildSettings::scenes(), listBefore);
    }
}

} // namespace
