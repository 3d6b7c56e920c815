// The ground's shaders learn where the opening is and how wide it is after every frame's
// updates; a change of the hole's size reaches them one frame later.
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "game/hole/HoleMaterialUpdater.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using engine::Shader;
using engine::Vector3;
using engine::Vector4;

// Moves its object in Update, as the steering does.
class Mover final : public engine::Component {
public:
    // The test sets this target, and the object is put there again in each frame's Update.
    Vector3 to{0};
    void Update() override { transform().SetPosition(to); }
};

// The updater takes the position from its own object but the size from a separate one, so a test
// can change either alone.
class HoleMaterialUpdaterTest : public engine::test::WorldTest {
protected:
    void SetUp() override {
        engine::GameObject& object = world.Create("Hole");
        size = &world.Create("Size").transform();
        mover = &object.AddComponent<Mover>();
        updater = &object.AddComponent<HoleMaterialUpdater>();
        updater->_holeTransform = engine::Ref<engine::Transform>(size);
        updater->materials.emplace_back(&ground);
        // Global shader values outlive a test. No size used here gives -1, so finding it later
        // means that nothing was written.
        Shader::SetGlobalFloat("_HoleRadius", -1);
    }

    engine::Material ground;
    engine::Transform* size = nullptr;
    Mover* mover = nullptr;
    HoleMaterialUpdater* updater = nullptr;
};

TEST_F(HoleMaterialUpdaterTest, ThePositionOfThisFrameAndTheRadiusOfThePreviousOneAreSet) {
    mover->to = {1, 0.5f, 12};
    world.Step(1);
    EXPECT_TRUE(
        engine::test::Near(Vector4(1, 0.5f, 12, 0), Shader::GetGlobalVector("_HolePosition")))
        << "set after the frame's updates moved the hole";
    // The radius is 1.5 times the size object's x scale: 1.5 at the scale of 1 it starts with, and
    // 3.0 once the scale is 2.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_HoleRadius"), 1.5f);

    size->SetLocalScale({2, 1, 1});
    world.Step(1);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_HoleRadius"), 1.5f)
        << "the new size shows a frame later";
    // The second frame after the change passes on the radius worked out in the first.
    world.Step(1);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_HoleRadius"), 3.0f);
    EXPECT_FLOAT_EQ(updater->radius, 3.0f);
}

TEST_F(HoleMaterialUpdaterTest, WithoutMaterialsNothingIsSet) {
    updater->materials.clear();
    world.Step(2);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_HoleRadius"), -1);
    // The updater still works out its own radius with an empty list; only the passing on to the
    // shaders is skipped.
    EXPECT_FLOAT_EQ(updater->radius, 1.5f);
}

} // namespace
} // namespace game::test
