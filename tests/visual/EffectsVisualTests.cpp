// The effects drawn through the OpenGL renderer on SDL's offscreen driver, read back as pixels:
// the hole's well under the ground's opening (dark, darker with depth, the rim's feedback glow
// near its top, what falls in still seen), world text's smooth edges and outline, and particles'
// soft edges, colour over their life and additive blending.
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "tests/visual/OffscreenWindowTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::test {
namespace {

// Mean of the three channels on the 0 to 255 scale, so pure red, green or blue counts as only 85.
float Brightness(Vector3 pixel) { return (pixel.x + pixel.y + pixel.z) / 3; }

class Effects : public OffscreenWindowTest {
protected:
    void SetUp() override {
        OpenWindow(128, 128);
        // A fatal assertion leaves only the function it is in, so a failed OpenWindow still
        // returns here and has to be checked for.
        if (HasFatalFailure()) return;
        camera = &world.Create<Camera>("Main Camera");
        // Black has brightness 0, which keeps the background out of the PixelsBetween counts.
        camera->SetBackgroundColor(Color::Black());
    }
    // Pixels of the whole picture whose brightness lies strictly between low and high.
    int PixelsBetween(float low, float high) const {
        int count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const float b = Brightness(PixelFromTop(x, y));
                // The comparison adds 0 or 1. Both bounds are exclusive, so counting full white
                // (255) takes a high of 256.
                count += b > low && b < high;
            }
        return count;
    }
};

TEST_F(Effects, TheOpeningShowsADarkWellDarkerWithDepthWithTheRimGlowAndWhatFellIn) {
    // From above and behind, as the game's camera sees the hole.
    camera->transform().SetPosition({0, 6, -6});
    camera->transform().SetRotation(Euler(45, 0, 0));
    // Magenta appears nowhere else in this scene, so a gap between well and ground would be
    // unmistakable.
    camera->SetBackgroundColor({1, 0, 1, 1});
    world.Create<Light>("Sun").transform().SetRotation(Euler(50, -30, 0));
    Material ground("Ground"), well("Well"), fallen("Unlit");
    ground.SetColor({0.37f, 0.75f, 0.29f, 1});
    well.SetColor({0.18f, 0.2f, 0.32f, 1});
    fallen.SetColor(Color::Red());
    Shape(PrimitiveType::Plane, {0, 0, 0}, ground);
    // The hole template's well: its top just under the ground, a little wider than the opening
    // so the flat sides of its 24 segments stay outside the round cut.
    MeshRenderer& walls = Shape(PrimitiveType::Cylinder, {0, -3.005f, 0}, well, {3.03f, 3, 3.03f});
    // The opening has radius 1.5. The well's radius is 1.515, and the middle of each of its 24
    // flat sides lies at 1.515 × cos 7.5° ≈ 1.502, still just outside the cut.
    Shader::SetGlobalVector("_HolePosition", {0, 0, 0, 0});
    Shader::SetGlobalFloat("_HoleRadius", 1.5f);
    Shape(PrimitiveType::Cube, {0, -2.2f, 0.4f}, fallen, {0.5f, 0.5f, 0.5f});
    CaptureNextFrame();

    // Two points on the far wall, 0.3 and 2.6 below the ground. The camera's line to the deep one
    // crosses the ground at z ≈ -0.76, inside the opening, and passes above the red cube, so both
    // samples hit the wall.
    const Vector3 lip = At({0, -0.3f, 1.51f}), deep = At({0, -2.6f, 1.51f}),
                  grass = At({2.5f, 0, 2.5f});
    EXPECT_LT(Brightness(lip), Brightness(grass) * 0.5f) << "the inside is darker than the ground";
    EXPECT_LT(Brightness(deep), Brightness(lip) * 0.8f) << "and darker further down";
    for (const Vector3 pixel : {lip, deep})
        EXPECT_FALSE(pixel.x > 200 && pixel.z > 200 && pixel.y < 60)
            << "the well closes the opening: no background shows";
    // The line to the cube's centre enters the opening at z ≈ -1.32, just inside the near rim at
    // -1.5.
    const Vector3 cube = At({0, -2.2f, 0.4f});
    EXPECT_TRUE(cube.x > 200 && cube.y < 40) << "what fell in is seen inside the well";

    // The block goes on the well's renderer and leaves its material as it was, so the next capture
    // differs from the first by the feedback alone.
    MaterialPropertyBlock glow;
    glow.SetColor("_EmissionFeedbackColor", Color::Green());
    glow.SetFloat("_FeedbackIntensity", 1);
    walls.SetPropertyBlock(glow);
    CaptureNextFrame();
    // Subtracting the first capture's green removes what the well's own colour contributes and
    // leaves the glow.
    const float topGlow = At({0, -0.3f, 1.51f}).y - lip.y,
                deepGlow = At({0, -2.6f, 1.51f}).y - deep.y;
    EXPECT_GT(topGlow, 80) << "the rim's feedback glows near the top";
    EXPECT_GT(topGlow, 2 * deepGlow) << "and fades going down";
}

TEST_F(Effects, WorldTextHasSmoothEdgesAndAnOutlineAroundItsGlyphs) {
    // Looking along +z at text facing -z.
    camera->transform().SetPosition({0, 0, -10});
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2);
    auto& label = world.Create<TextMesh>("Label");
    label.SetText("H5");
    label.SetCharacterSize(2.5f);
    CaptureNextFrame();
    // The two ranges split the picture into filled glyph and blended edge; the background, below
    // 25, falls in neither.
    const int solid = PixelsBetween(230, 256), edge = PixelsBetween(25, 230);
    EXPECT_GT(solid, 300) << "the glyphs are filled";
    EXPECT_GT(edge, 40) << "their edges blend into the background";
    EXPECT_LT(edge, solid) << "in a band, not a blur";

    label.SetOutlineWidth(0.1f);
    label.SetOutlineColor(Color::Red());
    CaptureNextFrame();
    // Red has a brightness of 85 and would pass for an edge in PixelsBetween, so the outline is
    // counted by its channels.
    int red = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Vector3 p = PixelFromTop(x, y);
            red += p.x > 200 && p.y < 60 && p.z < 60;
        }
    EXPECT_GT(red, 60) << "an outline around the white glyphs";
    // Only half the earlier count is required, which leaves room for the outline to take some of
    // the glyphs' area.
    EXPECT_GT(PixelsBetween(230, 256), solid / 2) << "the glyphs stay white inside it";
}

// Looks straight down at a particle system that emits nothing itself, so a test sees just the
// particles it places.
class ParticleEffects : public Effects {
protected:
    ParticleSystem* system = nullptr;
    ParticleSystemRenderer* renderer = nullptr;

    void SetUp() override {
        Effects::SetUp();
        // The base SetUp may have returned early with camera still null, so the check is repeated
        // before camera is used.
        if (HasFatalFailure()) return;
        camera->transform().SetPosition({0, 10, 0});
        camera->transform().SetRotation(Euler(90, 0, 0));
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        GameObject& sparks = world.Create("Sparks");
        system = &sparks.AddComponent<ParticleSystem>();
        renderer = &sparks.AddComponent<ParticleSystemRenderer>();
        // Stopping and clearing removes particles the system may already hold and keeps new ones
        // from joining those of Place.
        system->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
        system->simulationSpace = ParticleSystemSimulationSpace::World;
        // Without gravity a placed particle stays at its sample point while Simulate ages it.
        system->gravityModifier = 0;
    }
    void Place(std::vector<std::pair<Vector3, Color>> at, float size) {
        std::vector<Particle> live;
        for (const auto& [position, colour] : at) {
            Particle particle;
            particle.position = position;
            particle.startColor = colour;
            particle.startSize = size;
            // Remaining equal to start lifetime means age zero, and a lifetime of 1 makes
            // simulated seconds equal the fraction of life passed.
            particle.startLifetime = particle.remainingLifetime = 1;
            live.push_back(particle);
        }
        system->SetParticles(live);
    }
};

TEST_F(ParticleEffects, AParticleIsASoftSpotWhoseColourChangesOverItsLife) {
    // The white start colour used below lets the gradient's own red and blue show.
    system->colorOverLifetime.enabled = true;
    system->colorOverLifetime.color.SetKeys({{Color::Red(), 0}, {Color::Blue(), 1}}, {});
    Place({{{0, 0, 0}, Color::White()}}, 6);
    CaptureNextFrame();
    const Vector3 young = At({0, 0, 0});
    EXPECT_TRUE(young.x > 200 && young.z < 60) << "red when born";
    // A size of 6 puts the quad's edge 3 units from its centre: 1.6 is a little past halfway and
    // 2.9 just inside the edge.
    const float centre = Brightness(young), halfway = Brightness(At({1.6f, 0, 0})),
                edge = Brightness(At({2.9f, 0, 0}));
    EXPECT_LT(halfway, centre * 0.9f) << "fading from the middle";
    EXPECT_GT(halfway, edge);
    EXPECT_LT(edge, 15) << "to nothing at the quad's edge: no square shows";

    // At 0.8 of its life the gradient is about one fifth red and four fifths blue, near 51 and
    // 204, which the limits of 90 and 150 allow for.
    system->Simulate(0.8f);
    CaptureNextFrame();
    const Vector3 late = At({0, 0, 0});
    EXPECT_TRUE(late.z > 150 && late.x < 90)
        << "mostly blue late in its life: " << late.x << ", " << late.z;
}

TEST_F(ParticleEffects, AdditiveParticlesAddUpWhereAlphaOnesCoverEachOther) {
    // Each quad reaches 2 units from its centre, so the origin, 0.3 from both centres, lies well
    // inside the two spots.
    Place({{{-0.3f, 0, 0}, Color::Red()}, {{0.3f, 0, 0}, Color::Green()}}, 4);
    CaptureNextFrame();
    const Vector3 covered = At({0, 0, 0});
    // The particles stay as placed and only the blending changes, so any difference between the
    // captures comes from it.
    renderer->blendMode = BlendMode::Additive;
    CaptureNextFrame();
    const Vector3 added = At({0, 0, 0});
    // Either particle may be the one in front; the check only rules out red and green both being
    // strong.
    EXPECT_FALSE(covered.x > 150 && covered.y > 150) << "the nearer one covers the other";
    EXPECT_TRUE(added.x > 150 && added.y > 150)
        << "red and green add up to yellow: " << added.x << ", " << added.y;
}

} // namespace
} // namespace engine::test
