/*
 * Checks what each kind of tween module writes to its target as a tween advances. A typical test
 * builds a module through its factory, hands it to Run, which wraps it in a one-second tween and
 * pushes that on the frame engine, then steps the engine by hand with Advance and reads the target
 * back. With a linear ease and one second of duration, the seconds advanced equal the progress, so
 * expected values are plain fractions of the way from start to end. Some tests stop earlier, at
 * AddModule, because that is where a module is activated and a bad setup throws. The aggregators,
 * which supply end values to the modules, are tested last without a world.
 */
#include "TweeningFixture.h"
#include "engine/loop/FrameLoop.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertySet.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Transform.h"
#include "korvane/Core/Path.h"
#include "korvane/Tweening/BlendShapeModule.h"
#include "korvane/Tweening/ColorModule.h"
#include "korvane/Tweening/PathModule.h"
#include "korvane/Tweening/PositionModule.h"
#include "korvane/Tweening/RotationModule.h"
#include "korvane/Tweening/ScaleModule.h"
#include "korvane/Tweening/TimelineModule.h"

#include <gmock/gmock.h>

#include <memory>

namespace korvane::Tweening::test {
namespace {

using ::testing::ElementsAre;

// Interpolated floats rarely land exactly on the expected number, so vectors are compared with the
// engine's tolerance.
MATCHER_P(NearVector, expected, "") { return engine::NearlyEqual(arg, expected); }
// Alpha is compared like the other channels, since several colour tests differ in alpha alone.
MATCHER_P(NearColor, expected, "") {
    return std::abs(arg.r - expected.r) < 1e-4f && std::abs(arg.g - expected.g) < 1e-4f &&
           std::abs(arg.b - expected.b) < 1e-4f && std::abs(arg.a - expected.a) < 1e-4f;
}

class TweenModulesTest : public TweeningTest {
protected:
    void SetUp() override { Start(); }

    // A one-second linear tween with the module, pushed on the frame engine.
    TweenHandle Run(ModulePtr module,
                    TweenDelegates::Ease ease = TweenDelegates::Ease(Easing::Linear)) {
        // AddModule takes ownership and activates the module before the tween is pushed, so a
        // target must be in its starting state before Run is called.
        TweenHandle handle = Tween::Create(1).SetEase(ease).AddModule(std::move(module));
        handle.Push(UpdateType::Frame);
        return handle;
    }
    // The first argument is scaled time and the second unscaled; passing the same value makes the
    // result independent of which clock a tween follows.
    void Advance(float seconds) { Frame().UpdateTweens(seconds, seconds); }
};

TEST_F(TweenModulesTest, PositionKeepsConstrainedAxesAndFollowsADynamicSource) {
    engine::Transform& mover = world.Create("Mover").transform();
    // The axis mask names the axes to leave alone: y stays at 0 although the end value asks for 1,
    // while x and z reach 0.5 halfway.
    Run(PositionModule::Get(mover, PositionAggregator(engine::Vector3(1, 1, 1)), SpaceMode::World,
                            false, false, Axis::Y));
    Advance(0.5f);
    EXPECT_THAT(mover.position(), NearVector(engine::Vector3(0.5f, 0, 0.5f)));
    Advance(0.5f);
    EXPECT_THAT(mover.position(), NearVector(engine::Vector3(1, 0, 1)));

    engine::Transform& chaser = world.Create("Chaser").transform();
    engine::Transform& goal = world.Create("Goal").transform();
    goal.SetPosition({4, 0, 0});
    // FromTransform reads the goal while the tween runs instead of storing its position once.
    Run(PositionModule::Get(chaser, PositionAggregator::FromTransform(goal)));
    Advance(0.5f);
    EXPECT_THAT(chaser.position(), NearVector(engine::Vector3(2, 0, 0)));
    // Moving the goal halfway changes the end point but not the start: at progress 1 the chaser is
    // at the new (0, 8, 0), with nothing left of the earlier x of 4.
    goal.SetPosition({0, 8, 0});
    Advance(0.5f);
    EXPECT_THAT(chaser.position(), NearVector(engine::Vector3(0, 8, 0)));
}

TEST_F(TweenModulesTest, RelativeLocalPositionAddsTheOffsetToTheStartInTheParentsSpace) {
    engine::Transform& parent = world.Create("Parent").transform();
    parent.SetPosition({10, 0, 0});
    engine::Transform& child = world.Create("Child", parent).transform();
    child.SetLocalPosition({1, 0, 0});
    // The final true makes the vector an offset. Local (1, 0, 0) plus (0, 2, 0) gives (1, 2, 0),
    // and the parent at x = 10 turns that into (11, 2, 0) in the world.
    Run(PositionModule::Get(child, PositionAggregator(engine::Vector3(0, 2, 0)), SpaceMode::Local,
                            false, true));
    Advance(1);
    EXPECT_THAT(child.localPosition(), NearVector(engine::Vector3(1, 2, 0)));
    EXPECT_THAT(child.position(), NearVector(engine::Vector3(11, 2, 0)));
}

TEST_F(TweenModulesTest, ARigidBodyIsMovedInThePhysicsStepWithLocalValuesTakenToTheWorld) {
    engine::Transform& parent = world.Create("Parent").transform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    auto& body = world.Create("Body", parent).AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    // The parent is turned 90 degrees about y, so local (0, 0, 2) points along world x and ends at
    // 10 + 2 = 12. The local turn of 90 degrees adds to the parent's 90 and gives 180.
    Run(PositionModule::Get(body, PositionAggregator(engine::Vector3(0, 0, 2)), SpaceMode::Local));
    Run(RotationModule::Get(body, RotationAggregator(engine::Vector3(0, 90, 0)), SpaceMode::Local));
    Advance(1);
    // Advance steps just the tween engine, so the physics stage is invoked by hand before the
    // body's pose is read.
    world.runtime().loop().Hook(engine::FrameStage::PhysicsSimulation).Invoke();
    EXPECT_THAT(body.transform().position(), NearVector(engine::Vector3(12, 0, 0)));
    EXPECT_NEAR(engine::Angle(body.transform().rotation(), engine::Euler(0, 180, 0)), 0, 0.1f);
}

TEST_F(TweenModulesTest, APooledCopyKeepsTheDefinitionButNotTheFactorysAggregator) {
    engine::Transform& mover = world.Create("Mover").transform();
    auto original = PositionModule::Get(mover, PositionAggregator(engine::Vector3(5, 5, 5)));
    // The field is changed after the factory has stored its aggregator, so the two disagree: the
    // original holds an aggregator for (5, 5, 5) and a field of (0, 0, 3). The copy ends at the
    // field's value, and it still knows its target because the mover moves.
    original->_vector = engine::Vector3(0, 0, 3);
    Run(original->CopyPooled());
    Advance(1);
    EXPECT_THAT(mover.position(), NearVector(engine::Vector3(0, 0, 3)));
}

TEST_F(TweenModulesTest, RotationReachesTheAnglesAbsoluteOrRelative) {
    engine::Transform& absolute = world.Create("Absolute").transform();
    Run(RotationModule::Get(absolute, RotationAggregator(engine::Vector3(0, 90, 0))));
    engine::Transform& relative = world.Create("Relative").transform();
    relative.SetEulerAngles({0, 30, 0});
    // Relative angles add to the start: 30 + 60 = 90 at the end, and 30 + 30 = 60 halfway.
    Run(RotationModule::Get(relative, RotationAggregator(engine::Vector3(0, 60, 0)),
                            SpaceMode::World, false, true));
    Advance(0.5f);
    EXPECT_NEAR(engine::Angle(absolute.rotation(), engine::Euler(0, 45, 0)), 0, 0.1f);
    EXPECT_NEAR(engine::Angle(relative.rotation(), engine::Euler(0, 60, 0)), 0, 0.1f);
    Advance(0.5f);
    EXPECT_NEAR(engine::Angle(absolute.rotation(), engine::Euler(0, 90, 0)), 0, 0.1f);
    EXPECT_NEAR(engine::Angle(relative.rotation(), engine::Euler(0, 90, 0)), 0, 0.1f);
}

TEST_F(TweenModulesTest, RelativeScaleAddsToTheStartAndConstrainedAxesStay) {
    engine::Transform& grown = world.Create("Grown").transform();
    grown.SetLocalScale({2, 2, 2});
    // A single number stands for all three axes, and relative mode adds it: 2 + 1 = 3 on each.
    Run(ScaleModule::Get(ScaleAggregator(1.0f), grown, true));
    engine::GameObject& squashed = world.Create("Squashed");
    // X and Z are masked out and keep their scale of 1, so y alone reaches 3.
    Run(ScaleModule::Get(squashed, ScaleAggregator(engine::Vector3(3, 3, 3)), false,
                         Axis::X | Axis::Z));
    Advance(1);
    EXPECT_THAT(grown.localScale(), NearVector(engine::Vector3(3, 3, 3)));
    EXPECT_THAT(squashed.transform().localScale(), NearVector(engine::Vector3(1, 3, 1)));
}

TEST_F(TweenModulesTest, ColourBlendsMaterialsRendererInstancesAndPropertyBlocks) {
    auto shared = std::make_unique<engine::Material>("Lit");
    shared->SetColor(engine::Color(0, 0, 0, 1));
    // The last argument restricts the blend to alpha: the end colour is white, yet red, green and
    // blue stay 0 while alpha falls from 1 to 0.
    Run(ColorModule::Get(*shared, ColorAggregator(engine::Color(1, 1, 1, 0)), true));

    auto& instanced = world.Create<engine::MeshRenderer>("Instanced");
    instanced.SetSharedMaterial(shared.get());
    auto& blocked = world.Create<engine::MeshRenderer>("Blocked");
    blocked.SetSharedMaterials({shared.get(), shared.get()});
    // An empty property path means the main colour.
    Run(ColorModule::Get(blocked, ColorAggregator(engine::Color(1, 0, 0, 1)), "", 1));
    Advance(0.5f);
    EXPECT_THAT(shared->color(), NearColor(engine::Color(0, 0, 0, 0.5f)));
    engine::MaterialPropertyBlock block;
    blocked.GetPropertyBlock(block, 1);
    EXPECT_THAT(block.GetColor(engine::PropertyToID("_Color")),
                NearColor(engine::Color(0.5f, 0, 0, 1)));

    // Started half a second later, this tween begins from the shared material's colour of that
    // moment, (0, 0, 0, 0.5). Half of the way to (0, 0, 1, 1) is (0, 0, 0.5, 0.75). It writes to
    // the renderer's own instance, so the shared material shows just its own fade, which ends at
    // alpha 0.
    Run(ColorModule::Get(instanced, ColorAggregator(engine::Color(0, 0, 1, 1))));
    engine::Color sharedBefore = shared->color();
    Advance(0.5f);
    EXPECT_THAT(instanced.material()->color(), NearColor(engine::Color(0, 0, 0.5f, 0.75f)));
    EXPECT_THAT(shared->color(), NearColor(engine::Color(0, 0, 0, 0)));
    EXPECT_NE(shared->color(), sharedBefore);
}

TEST_F(TweenModulesTest, ColourFollowsAGradientWhenGiven) {
    auto material = std::make_unique<engine::Material>("Lit");
    // Colour keys run from red at 0 to green at 1 and alpha is 1 at both ends, so progress 0.5
    // must give the ramp's midpoint, (0.5, 0.5, 0, 1).
    engine::Gradient ramp({{engine::Color(1, 0, 0), 0}, {engine::Color(0, 1, 0), 1}},
                          {{1, 0}, {1, 1}});
    Run(ColorModule::Get(*material, ColorAggregator(ramp)));
    Advance(0.5f);
    EXPECT_THAT(material->color(), NearColor(engine::Color(0.5f, 0.5f, 0, 1)));
}

TEST_F(TweenModulesTest, APropertyBlockColourOutsideTheMaterialsFailsOnActivation) {
    auto& renderer = world.Create<engine::MeshRenderer>("One");
    auto material = std::make_unique<engine::Material>("Lit");
    renderer.SetSharedMaterial(material.get());
    // The renderer has one material, so index 1 is past the end. The exception must come while the
    // tween is being built, as nothing is pushed here.
    EXPECT_THROW(Tween::Create(1).AddModule(ColorModule::Get(
                     renderer, ColorAggregator(engine::Color::White()), "_Color", 1)),
                 engine::ArgumentOutOfRangeException);
}

TEST_F(TweenModulesTest, BlendShapeClampsTheTargetAndTheProgress) {
    auto& face = world.Create<engine::SkinnedMeshRenderer>("Face");
    face.SetBlendShapeWeight(1, 20);
    // The factory already limits the target to 100, before any tween exists.
    auto module = BlendShapeModule::Get(face, 1, 150);
    EXPECT_EQ(module->_targetValue, 100);
    // The ease goes from -1 to 2: far outside the segment.
    Run(std::move(module), TweenDelegates::Ease(+[](float k) { return k * 3 - 1; }));
    EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(1), 20);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(1), 60);
    Advance(0.4f);
    EXPECT_FLOAT_EQ(face.GetBlendShapeWeight(1), 100);
}

TEST_F(TweenModulesTest, PathCarriesTheTargetToTheSamePointsAsThePath) {
    auto& path = world.Create<Core::Path>("Path");
    for (engine::Vector3 point : {engine::Vector3(0, 0, 0), engine::Vector3(1, 0, 0),
                                  engine::Vector3(2, 0, 1), engine::Vector3(3, 0, 3)})
        path.AddPoint(point);
    // The path object is moved after its points are added, so the rider matches only if the points
    // are taken to the world.
    path.transform().SetPosition({0, 5, 0});
    engine::Transform& rider = world.Create("Rider").transform();
    Run(PathModule::Get(path, rider, true));
    Advance(0.5f);
    Core::PointData half = path.GetPointAtDistance(0.5f, true, true);
    EXPECT_THAT(rider.position(), NearVector(half.Position()));
    // The rider also turns to face along the path. Direction is normalised first because a
    // transform's forward has length one.
    EXPECT_THAT(rider.forward(), NearVector(engine::Normalized(half.Direction)));
    Advance(0.5f);
    EXPECT_THAT(rider.position(), NearVector(path.GetPointAtDistance(1.0f, true, true).Position()));
}

TEST_F(TweenModulesTest, TimelineEventsFireOncePerActivationLatestDefinedFirst) {
    auto module =
        TimelineModule::Get({EventDefinition(0.25f, [this] { journal.push_back("quarter"); }),
                             {0.5f, [this] { journal.push_back("half"); }}});
    // Copies share the timeline rather than copying it.
    auto copy = TimelineModule::GetInstance();
    // The comparison must come before Run, which moves the module away and leaves the pointer
    // empty.
    module->CopyValuesTo(*copy);
    EXPECT_EQ(&copy->GetTimeline(), &module->GetTimeline());
    Run(std::move(module));
    Advance(0.1f);
    EXPECT_TRUE(journal.empty());
    // This step goes from 0.1 to 0.6 and passes both events at once, which makes their order
    // visible. The later step to 0.9 must not fire them again.
    Advance(0.5f);
    EXPECT_THAT(journal, ElementsAre("half", "quarter"));
    Advance(0.3f);
    EXPECT_THAT(journal, ElementsAre("half", "quarter"));
}

TEST_F(TweenModulesTest, AModuleWithoutItsTargetFailsWhenActivated) {
    // An instance taken straight from GetInstance has no target, unlike one built by Get.
    auto module = ScaleModule::GetInstance();
    EXPECT_THROW(Tween::Create(1).AddModule(std::move(module)), engine::Exception);
}

TEST(TweenAggregators, DynamicGettersMustBeGivenAndRotationsWrapIntoOneTurn) {
    // A try block is used instead of EXPECT_THROW so that the message can be checked too.
    try {
        PositionAggregator aggregator{PositionAggregator::PositionGetter()};
        FAIL() << "an empty getter was accepted";
    } catch (const engine::ArgumentNullException& error) {
        EXPECT_STREQ(error.what(), "Dynamic value getter can't be null");
    }
    EXPECT_THROW(RotationAggregator{RotationAggregator::RotationGetter()},
                 engine::ArgumentNullException);
    // Angles are stored in the range of one turn, so -90 reads back as 270 while the quaternion
    // still describes the same rotation.
    RotationAggregator wrapped(engine::Euler(0, -90, 0));
    EXPECT_THAT(wrapped.VectorValue(), NearVector(engine::Vector3(0, 270, 0)));
    EXPECT_NEAR(engine::Angle(wrapped.QuaternionValue(), engine::Euler(0, -90, 0)), 0, 0.01f);
    EXPECT_THAT(ScaleAggregator(2.0f).Value(), NearVector(engine::Vector3(2, 2, 2)));
    EXPECT_FALSE(ColorAggregator(engine::Color::White()).GetGradientIfPossible().has_value());
    // An aggregator built from a gradient has no single colour and reports transparent black.
    EXPECT_EQ(ColorAggregator(engine::Gradient()).Color(), engine::Color(0, 0, 0, 0));
}

} // namespace
} // namespace korvane::Tweening::test
