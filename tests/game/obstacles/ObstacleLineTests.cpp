// Obstacle lines: how many obstacles a path holds, where they go, which ones are left alone, and
// the lines a level cannot load with.
#include "engine/core/Exception.h"
#include "engine/math/Rotation.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "game/obstacles/ObstacleLine.h"
#include "korvane/Core/Path.h"
#include "tests/support/ContentFolderTest.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace linetest {

// Stands for a kind of obstacle (the game's lines are of batteries and negative objects).
struct Crate final : engine::Component {
    // A crate has no fields to read from a scene file.
    void Reflect(engine::Reflector&) override {}
};
// Adds nothing of its own. The line under test is a template, and a concrete type is needed to
// register it under a name.
struct CrateLine final : game::ObstacleLine<Crate> {};

} // namespace linetest

ENGINE_REGISTER_TYPE(linetest::Crate, engine::Component, "LineTestCrate", "tests.LineTestCrate",
                     "tests");
// This name is the "type" written in the scene files below, and faults put it before the field, as
// in "LineTestCrateLine._path".
ENGINE_REGISTER_TYPE(linetest::CrateLine, engine::Component, "LineTestCrateLine",
                     "tests.LineTestCrateLine", "tests");

namespace {

using engine::Vector3;
using engine::test::ExpectNear;
using json = nlohmann::json;
using linetest::Crate;
using linetest::CrateLine;

// A straight path of length 10 along +x at z = 5, the line on its object, and a crate template.
class ObstacleLineTest : public engine::test::WorldTest {
protected:
    // Declared before the line, which is added to this path's object.
    korvane::Core::Path& path = world.Create<korvane::Core::Path>("Line");
    CrateLine& line = path.gameObject().AddComponent<CrateLine>();
    // On an object of its own and not under the line, so Obstacles() does not count the template.
    Crate& crate = world.Create<Crate>("Crate");

    void SetUp() override {
        // Away from the origin, so a line that mixed up the path's own space and world space would
        // place its obstacles at z = 0 and fail.
        path.transform().SetPosition(Vector3(0, 0, 5));
        path.AddPoint(0, 0, 0);
        path.AddPoint(10, 0, 0);
        // Only the template is set. The path is not handed over: the line takes it from its own
        // object.
        line._reference = engine::Ref<Crate>(&crate);
    }

    // Gives references and not plain pointers, so that a test can still ask afterwards whether an
    // obstacle was destroyed. Passing true includes the ones that are switched off.
    std::vector<engine::Ref<Crate>> Obstacles() const {
        std::vector<engine::Ref<Crate>> found;
        for (Crate* obstacle : line.GetComponentsInChildren<Crate>(true))
            found.emplace_back(obstacle);
        return found;
    }
};

// The count is the whole part of length / spacing: 10 / 3 gives 3, at 0, 3 and 6, and none is put
// at 9 although it would still lie on the path.
TEST_F(ObstacleLineTest, ALengthOf10WithSpacing3HoldsThreeObstaclesAt0_3And6) {
    ASSERT_FLOAT_EQ(path.Length(), 10);
    line._distance = 3;
    line._rotation = Vector3(0, 90, 0);
    line.UpdateObstacle();

    const auto obstacles = Obstacles();
    ASSERT_EQ(obstacles.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const engine::Transform& placed = obstacles[std::size_t(i)]->transform();
        EXPECT_EQ(placed.parent(), &line.transform());
        ExpectNear(placed.position(), Vector3(3.0f * float(i), 0, 5));
        // The rotation is given in degrees and ends up as the obstacle's local rotation.
        EXPECT_LT(engine::Angle(placed.localRotation(), engine::Euler(0, 90, 0)), 1e-3f);
    }
}

// 10 / 2 gives five obstacles and 10 / 3 gives three. The first three are kept and moved to the
// new spacing, and the surplus is taken from the end.
TEST_F(ObstacleLineTest, ShrinkingFiveToThreeDestroysTheLastTwo) {
    line._distance = 2;
    line.UpdateObstacle();
    const auto five = Obstacles();
    ASSERT_EQ(five.size(), 5u);

    line._distance = 3;
    line.UpdateObstacle();
    // A reference to a destroyed obstacle turns false, so this shows which objects survived and
    // not merely how many are left.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(bool(five[i]), i < 3) << i;
    EXPECT_EQ(Obstacles().size(), 3u);
}

TEST_F(ObstacleLineTest, OnlyObstaclesOutOfPlaceAreTouched) {
    line._distance = 3;
    line.UpdateObstacle();
    auto obstacles = Obstacles();
    obstacles[1]->transform().SetPosition(Vector3(3, 2, 5));         // moved away
    obstacles[2]->transform().SetPosition(Vector3(6.000001f, 0, 5)); // a hair off: in place
    obstacles[2]->gameObject().SetActive(false); // switched off, still one of the line's
    // A transform's version changes when it is written to, which also reveals a write that puts
    // back the same position.
    std::vector<std::uint64_t> versions;
    for (const auto& obstacle : obstacles)
        versions.push_back(obstacle->transform().changeVersion());

    // Spacing and path are as before, so the only work left is the obstacle that was moved away.
    line.UpdateObstacle();
    ASSERT_EQ(Obstacles().size(), 3u) << "no second obstacle where one is switched off";
    EXPECT_EQ(obstacles[0]->transform().changeVersion(), versions[0]);
    EXPECT_NE(obstacles[1]->transform().changeVersion(), versions[1]);
    ExpectNear(obstacles[1]->transform().position(), Vector3(3, 0, 5));
    // Neither the tiny offset nor being switched off is a reason to write to the third one.
    EXPECT_EQ(obstacles[2]->transform().changeVersion(), versions[2]);
}

// The layout is checked before anything is made, so a refused line leaves no half-built row
// behind.
TEST_F(ObstacleLineTest, ALineThatCannotBeLaidOutNamesTheFieldAndMakesNothing) {
    // Has no Path on its object, unlike the fixture's line.
    CrateLine& pathless = world.Create<CrateLine>("Pathless");
    struct Case {
        const char* name;
        CrateLine* tested;
        float distance;
        bool reference;
        const char* field;
    };
    for (const Case c : {Case{"spacing 0", &line, 0, true, "._distance"},
                         Case{"negative spacing", &line, -1, true, "._distance"},
                         Case{"no template", &line, 3, false, "._reference"},
                         Case{"no path", &pathless, 3, true, "._path"}}) {
        // Three of the cases share one line, so both fields are set every time and nothing carries
        // over from the case before.
        c.tested->_distance = c.distance;
        c.tested->_reference = c.reference ? engine::Ref<Crate>(&crate) : engine::Ref<Crate>();
        try {
            c.tested->UpdateObstacle();
            // Reached only if no exception came. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const engine::InvalidOperationException& error) {
            // The message has to name the field at fault, so that whoever laid out the level knows
            // what to change.
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos)
                << c.name << ": " << error.what();
        }
        EXPECT_EQ(c.tested->transform().childCount(), 0) << c.name << ": nothing is made";
    }
}

class ObstacleLineContentTest : public engine::test::ContentFolderTest {
protected:
    void WriteLevel(const json& lineFields, bool withPath = true) {
        // Emptied first, so that each call stands for a fresh level.
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/Level.scene.json"}}});
        json line = {{"type", "LineTestCrateLine"}};
        line.update(lineFields);
        json components = json::array();
        // Optional, so the same level can be written with nothing for the line to follow.
        if (withPath) components.push_back({{"type", "Path"}});
        components.push_back(line);
        WriteJson("scenes/Level.scene.json",
                  {{"objects",
                    {{{"name", "Lane"},
                      {"children", {{{"name", "Row"}, {"components", components}}}}}}}});
    }
};

TEST_F(ObstacleLineContentTest, ALineWithoutAPathOrWithASpacingOf0FailsTheLoad) {
    // The spacing is valid here, so the missing path is the only thing to object to.
    WriteLevel({{"_distance", 2}}, false);
    ExpectLoadFault("scenes/Level.scene.json", "Lane/Row", "LineTestCrateLine._path", "path");
    WriteLevel({{"_distance", 0}});
    // Loading is stricter than being above 0: the message gives 0.1 as the smallest spacing, and
    // the value that was found.
    ExpectLoadFault("scenes/Level.scene.json", "Lane/Row", "LineTestCrateLine._distance",
                    "at least 0.1 (it is 0)");
    // The same level with a path and a usable spacing, to show that nothing else in it caused the
    // faults above.
    WriteLevel({{"_distance", 2}});
    ExpectLoadFault("scenes/Level.scene.json", "", "", "");
}

} // namespace
