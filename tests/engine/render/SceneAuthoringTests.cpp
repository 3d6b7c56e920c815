// Scene files author the rendering components by their fields.
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Exception.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scenes.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace engine::test {
namespace {

// Each test writes its asset files into a scratch folder with Write, calls Load to bring them in
// and open the level, and then looks up the created components by type. The files must all be
// written before Load, which reads the folder once.
class SceneAuthoring : public WorldTest {
protected:
    std::filesystem::path root = ScratchDir() / "assets";
    AssetStore store;
    // Creates the missing folders first, as a stream can't create them. The stream is a temporary,
    // so the file is flushed and closed by the end of the statement and complete when the store
    // reads it.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    void Load() {
        // The order matters: the store is filled and the level listed before the store becomes the
        // content loader, and only then is the scene opened, because its components refer to
        // assets in the store by path.
        store.LoadAll(root);
        BuildSettings::SetScenes({"scenes/Level.scene.json"});
        SceneFile::UseAsContentLoader(store);
        Scenes::LoadSceneImmediate("scenes/Level.scene.json");
    }
};

TEST_F(SceneAuthoring, RenderingComponentsTakeTheirFieldsFromSceneFiles) {
    Write("materials/Rim.asset.json",
          R"({"type": "Material", "shader": "Rim", "color": [1, 1, 1]})");
    // Enum fields are written as numbers, and the checks below show what they select: anchor 7 is
    // the lower centre, stop action 3 the callback and blend mode 1 additive. "#camera" refers to
    // the object whose id is "camera", not to one of that name.
    Write("scenes/Level.scene.json", R"({"objects": [
        {"name": "Main Camera", "id": "camera", "components": [{"type": "Camera", "fieldOfView": 45, "orthographic": false,
            "backgroundColor": "#000000", "rect": [0, 0, 1, 0.5], "depth": -1, "planeDistance": 5}]},
        {"name": "Sun", "components": [{"type": "Light", "lightType": 1, "intensity": 0.8}]},
        {"name": "Hole", "components": [{"type": "MeshFilter", "primitive": "Cylinder"},
            {"type": "MeshRenderer", "materials": ["materials/Rim.asset.json", "materials/Rim.asset.json"]}]},
        {"name": "Label", "components": [{"type": "TextMesh", "text": "+5", "anchor": 7, "billboard": true,
            "outlineWidth": 0.08, "outlineColor": "#FF0000"}]},
        {"name": "Boss", "components": [{"type": "Animator", "parameters": [{"name": "Die", "type": 4}]}]},
        {"name": "Confetti", "components": [{"type": "ParticleSystem", "looping": false, "stopAction": 3,
            "simulationSpace": 2, "customSimulationSpace": "#camera", "randomSeed": 7,
            "shape": {"enabled": true, "angle": 40, "radius": 0.5},
            "colorOverLifetime": {"enabled": true, "color": {"colorKeys": [{"color": "#0000FF", "time": 1},
                {"color": "#FF0000", "time": 0}]}},
            "sizeOverLifetime": {"enabled": true, "size": {"keys": [{"time": 0, "value": 2}]}}},
            {"type": "ParticleSystemRenderer", "blendMode": 1}]}]})");
    Load();

    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 45);
    EXPECT_EQ(camera->rect(), Rect(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(camera->depth(), -1);
    EXPECT_FLOAT_EQ(camera->planeDistance(), 5);
    // The colour is written without an alpha part and must come out opaque, with alpha 1.
    EXPECT_EQ(camera->backgroundColor(), Color(0, 0, 0, 1));
    // Light::Sun skips lights that are not directional, so finding one also proves that light type
    // 1 was read.
    ASSERT_NE(Light::Sun(), nullptr);
    EXPECT_FLOAT_EQ(Light::Sun()->intensity(), 0.8f);
    auto* hole = FindFirstObjectByType<MeshRenderer>();
    ASSERT_NE(hole, nullptr);
    // Both slots name the same material file, and the count is of slots, not of different
    // materials.
    EXPECT_EQ(hole->materialCount(), 2);
    EXPECT_EQ(hole->sharedMaterial()->shader(), "Rim");
    // The renderer gets its mesh from the filter on the same object, and the pointer shows that it
    // is the shared cylinder and not a copy.
    EXPECT_EQ(hole->DrawnMesh(), &Primitives::Get(PrimitiveType::Cylinder));
    auto* label = FindFirstObjectByType<TextMesh>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "+5");
    EXPECT_EQ(label->anchor(), TextAnchor::LowerCenter);
    EXPECT_TRUE(label->billboard());
    EXPECT_EQ(FindFirstObjectByType<Animator>()->parameterCount(), 1);
    EXPECT_FLOAT_EQ(label->outlineWidth(), 0.08f);
    EXPECT_EQ(label->outlineColor(), Color::Red());
    EXPECT_GT(label->MaterialAt(0)->GetFloat("_OutlineWidth"), 0) << "the outline reaches the draw";
    auto* confetti = FindFirstObjectByType<ParticleSystem>();
    EXPECT_EQ(confetti->stopAction, ParticleSystemStopAction::Callback);
    // The scene file names an object, but the field holds its transform, so the reference must be
    // resolved to that component.
    EXPECT_EQ(confetti->customSimulationSpace.Get(), &camera->transform());
    EXPECT_EQ(confetti->randomSeed, 7u);
    EXPECT_TRUE(confetti->shape.enabled);
    EXPECT_FLOAT_EQ(confetti->shape.angle, 40);
    EXPECT_FLOAT_EQ(confetti->shape.radius, 0.5f);
    ASSERT_TRUE(confetti->colorOverLifetime.enabled);
    // The file lists the blue key for time 1 before the red key for time 0. Red at time 0 shows
    // that the order in the file doesn't matter.
    EXPECT_EQ(confetti->colorOverLifetime.color.Evaluate(0), Color::Red()) << "keys sorted by time";
    ASSERT_TRUE(confetti->sizeOverLifetime.enabled);
    // A curve with a single key has that key's value everywhere, so 2 at time 0 is also 2 at 0.5.
    EXPECT_FLOAT_EQ(confetti->sizeOverLifetime.size.Evaluate(0.5f), 2);
    EXPECT_EQ(FindFirstObjectByType<ParticleSystemRenderer>()->DrawnBlendMode(),
              BlendMode::Additive);
}

TEST_F(SceneAuthoring, AMaterialsMainTextureIsAnAssetReferenceThatReachesTheDrawOfASceneObject) {
    // The pixels run along the row, so in this 2 by 1 texture the second entry, green, is the
    // pixel at (1, 0).
    Write("textures/Checker.asset.json",
          R"({"type": "Texture2D", "width": 2, "height": 1, "filterMode": 0,
        "pixels": ["#FF0000", "#00FF00"]})");
    // The first two numbers of the vector are the texture's scale and the last two its offset, so
    // [2, 1, 0.5, 0] gives (2, 1) and (0.5, 0).
    Write("materials/Sign.asset.json",
          R"({"type": "Material", "shader": "Unlit", "mainTexture": "textures/Checker.asset.json",
        "vectors": [{"name": "_MainTex_ST", "value": [2, 1, 0.5, 0]}]})");
    Write("scenes/Level.scene.json", R"({"objects": [
        {"name": "Sign", "components": [{"type": "MeshFilter", "primitive": "Quad"},
            {"type": "MeshRenderer", "materials": ["materials/Sign.asset.json"]}]},
        {"name": "Sparks", "components": [{"type": "ParticleSystem"},
            {"type": "ParticleSystemRenderer", "materials": ["materials/Sign.asset.json"]}]}]})");
    Load();
    auto* sign = FindFirstObjectByType<MeshRenderer>();
    ASSERT_NE(sign, nullptr);
    const Texture2D* texture = sign->MaterialAt(0)->mainTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetPixel(1, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(texture->filterMode(), FilterMode::Point);
    EXPECT_EQ(sign->MaterialAt(0)->mainTextureScale(), Vector2(2, 1));
    EXPECT_EQ(sign->MaterialAt(0)->mainTextureOffset(), Vector2(0.5f, 0));
    auto* sparks = FindFirstObjectByType<ParticleSystemRenderer>();
    ASSERT_NE(sparks, nullptr);
    // The same pointer as the sign's shows that both renderers share one loaded texture through
    // the material they both name.
    EXPECT_EQ(sparks->MaterialAt(0)->mainTexture(), texture)
        << "the renderer's material, not the soft default";
}

TEST_F(SceneAuthoring, AnUnknownShapeIsAnAssetErrorNamingTheObjectAndTheField) {
    Write("scenes/Level.scene.json", R"({"objects": [
        {"name": "Ground", "components": [{"type": "MeshFilter", "primitive": "Torus"}]}]})");
    try {
        // Both calls stand inside the try block, so the test accepts the error from either of
        // them.
        store.LoadAll(root);
        SceneFile::CheckScene(store, "scenes/Level.scene.json");
        // Reached only if neither call threw, which would otherwise let the test pass without a
        // single check.
        ADD_FAILURE() << "a torus was accepted";
    } catch (const AssetException& error) {
        EXPECT_EQ(error.objectName(), "Ground");
        EXPECT_EQ(error.field(), "primitive");
        EXPECT_THAT(error.problem(), ::testing::HasSubstr("\"Torus\" is no built-in shape"));
    } catch (const std::exception& error) {
        // Any other exception is reported with its text, so that the failure shows what was thrown
        // in place of the asset error.
        ADD_FAILURE() << "not an asset error: " << error.what();
    }
}

} // namespace
} // namespace engine::test
