// An obstacle written in a scene file without the rigid body it falls with stops the load.
#include "tests/support/ContentFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

class ObstacleContentChecksTest : public engine::test::ContentFolderTest {};

TEST_F(ObstacleContentChecksTest, AnObstacleWithoutARigidbodyFailsTheLoad) {
    WriteJson("build.json", {{"scenes", {"scenes/Level.scene.json"}}});
    const json track = {
        {"name", "Track"},
        {"children",
         {{{"name", "Battery"},
           {"components",
            {{{"type", "BoxCollider"}}, {{"type", "Rigidbody"}}, {{"type", "Battery"}}}}},
          {{"name", "Brick"}, {"components", {{{"type", "BoxCollider"}}, {{"type", "Brick"}}}}}}}};
    WriteJson("scenes/Level.scene.json", {{"objects", {track}}});
    ExpectLoadFault("scenes/Level.scene.json", "Track/Brick", "Brick.rb", "needs a Rigidbody");
}

} // namespace
