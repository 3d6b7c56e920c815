/*
 * Checks that content nested past kMaxContentDepth is refused with an exact position instead of
 * crashing. Two counts share that limit: the JSON parser counts brackets within one text, while
 * the template test counts objects along the finished tree, across files. The helpers build deep
 * texts as strings; the fixture tests write them as content files, load them through the store and
 * inspect the AssetException. A refused scene or template must also leave the asset scene without
 * roots.
 */
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Exception.h"
#include "engine/reflect/ContentDepth.h"
#include "engine/reflect/JsonText.h"
#include "engine/scene/SceneSystem.h"
#include "tests/support/ContentFolderTest.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::kMaxContentDepth;

std::string Repeat(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

// A chain of objects, each the only child of the one before; the last one is innermost.
std::string ObjectChain(int levels, const std::string& innermost) {
    // The wrappers supply levels - 1 objects and innermost is the last, so ObjectChain(3, X) gives
    // N/N/X. Each wrapper opens two JSON levels, an object and its children array, so 100 levels
    // put the innermost object at JSON level 199, within the parser's limit.
    return Repeat(R"({"name": "N", "children": [)", levels - 1) + innermost +
           Repeat("]}", levels - 1);
}

TEST(JsonNesting, ParsingRefusesTextNestedPastTheLimitWithItsLineAndColumn) {
    struct Case {
        std::string text;
        std::string problem; // empty when the text passes
    };
    const std::string atLimit = Repeat("[", kMaxContentDepth) + Repeat("]", kMaxContentDepth);
    const Case cases[] = {
        {atLimit, ""},
        {"{\"a\":\n  " + atLimit + "}",
         "the JSON nests deeper than 256 levels of arrays and objects at line 2, column 258"},
        {"[\n" + Repeat("[", kMaxContentDepth) + Repeat("]", kMaxContentDepth) + "]",
         "the JSON nests deeper than 256 levels of arrays and objects at line 2, column 256"},
        // Brackets in strings, escaped quotes too, don't nest; closing brackets lower the level.
        {"[\"" + Repeat("[{\\\"", 2 * kMaxContentDepth) + "\", " +
             atLimit.substr(1, atLimit.size() - 2) + ", " + atLimit.substr(1, atLimit.size() - 2) +
             "]",
         ""},
        {Repeat("[[],", kMaxContentDepth) + "0" + Repeat("]", kMaxContentDepth),
         "at line 1, column " + std::to_string(4 * (kMaxContentDepth - 1) + 2)},
    };
    for (const Case& c : cases) {
        auto parsed = engine::ParseJson(c.text);
        if (auto* fault = std::get_if<engine::JsonTextFault>(&parsed)) {
            // Searching for an empty string succeeds at position 0, so the next check alone would
            // let a wrongly refused text pass.
            EXPECT_FALSE(c.problem.empty()) << fault->problem;
            EXPECT_NE(fault->problem.find(c.problem), std::string::npos) << fault->problem;
        } else {
            EXPECT_EQ(c.problem, "") << c.text.substr(0, 80) << " was accepted";
        }
    }
}

class ContentDepthTest : public engine::test::ContentFolderTest {
protected:
};

TEST_F(ContentDepthTest, AScene20000LevelsDeepIsABrokenFileNotACrash) {
    Write("scenes/Deep.scene.json",
          R"({"objects": [)" + ObjectChain(20000, R"({"name": "Leaf"})") + "]}");
    // Loading succeeds with the deep scene on disk; its text is judged only when CheckScene reads
    // it.
    store.LoadAll(root);
    try {
        engine::SceneFile::CheckScene(store, "scenes/Deep.scene.json");
        FAIL() << "the deep scene was accepted";
    } catch (const engine::AssetException& error) {
        EXPECT_EQ(error.file(), "scenes/Deep.scene.json");
        EXPECT_NE(error.problem().find("nests deeper than 256 levels"), std::string::npos)
            << error.what();
        EXPECT_NE(error.problem().find("line 1, column "), std::string::npos) << error.what();
    }
    EXPECT_EQ(engine::SceneSystem::Current().AssetScene().rootCount(), 0);
}

TEST_F(ContentDepthTest, ObjectsCountThroughTemplateInstancesAndTheLimitNamesWhereItIsCrossed) {
    // Three templates, each 100 levels deep, placed one inside the other: no file is too deep,
    // the tree they make is.
    Write("templates/A.template.json",
          ObjectChain(100, R"({"template": "templates/B.template.json"})"));
    Write("templates/B.template.json",
          ObjectChain(100, R"({"template": "templates/C.template.json"})"));
    Write("templates/C.template.json", ObjectChain(100, R"({"name": "Leaf"})"));
    try {
        store.LoadAll(root);
        FAIL() << "a tree 300 levels deep was accepted";
    } catch (const engine::AssetException& error) {
        // A's instance of B sits at level 100 and B's of C at 199, so C's 58th object is at 256.
        EXPECT_EQ(error.file(), "templates/C.template.json");
        // The path starts at C's own root, not at A's, and has 58 names. That object still fits at
        // level 256; its children would be at 257, hence the field.
        EXPECT_EQ(error.objectName(), "N" + Repeat("/N", 57));
        EXPECT_EQ(error.field(), "children");
        EXPECT_NE(error.problem().find("nest deeper than 256 levels"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(engine::SceneSystem::Current().AssetScene().rootCount(), 0)
        << "nothing is left behind";

    // With A cut to a plain chain, the deepest tree is B's 99 objects above C's 100, so the same
    // store can load after its failed attempt.
    Write("templates/A.template.json", ObjectChain(100, R"({"name": "Leaf"})"));
    store.LoadAll(root);
    EXPECT_NE(store.FindByPath("templates/A.template.json"), nullptr) << "100 levels load";
}

} // namespace
