/*
 * Loads small scenes, templates and data assets from JSON files and checks the objects that
 * result. Test types are registered under the names the JSON uses, and their Reflect methods tie
 * JSON keys to fields. WriteContent supplies one valid set of files, parts of which the failure
 * tests overwrite. The good path runs from the store through the content loader to a scene whose
 * active components have woken. The failing path ends in an AssetException that tells file,
 * object, field and problem, with no half-built objects left behind.
 */
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Exception.h"
#include "engine/math/Rotation.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/BuildSettings.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Transform.h"
#include "tests/support/ContentFolderTest.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Records, when it wakes, whether its references were already set.
struct Linker : engine::Component {
    float speed = 0;
    // The references cover the kinds a file can supply: another component, a transform, a whole
    // object and a data asset. The first three are written as "#id" or "#id/Child/...", the asset
    // as its path.
    engine::Ref<Linker> partner;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> marker;
    engine::Ref<engine::DataAsset> settings;
    std::string partnerAtAwake;
    int awakes = 0;

    void Reflect(engine::Reflector& r) override {
        r.Field("speed", speed);
        r.Field("partner", partner);
        r.Field("target", target);
        r.Field("marker", marker);
        r.Field("settings", settings);
    }
    void Awake() override {
        ++awakes;
        // The name is stored as text at this moment, because looking at partner after loading
        // could not tell whether it was set before or after Awake. A reference set too late would
        // leave an empty name. The test guards the access, since -> on an empty Ref throws.
        partnerAtAwake = partner ? partner->gameObject().name() : "";
    }
};
// A data asset that points at a template, so tests can reach the template's root object through
// the store.
struct Tuning : engine::DataAsset {
    engine::Ref<engine::GameObject> prefab;
    void Reflect(engine::Reflector& r) override { r.Field("prefab", prefab); }
};
// Checks its own field while it is read, as components with constrained values do.
struct Picky : engine::Component {
    int mode = 0;
    void Reflect(engine::Reflector& r) override {
        // The field has to be read before the check, which would otherwise judge the old value.
        // Reading() limits the check to passes that load values into the fields.
        r.Field("mode", mode);
        if (r.Reading() && (mode < 0 || mode > 2))
            throw engine::AssetException("", name(), "mode", "only 0 to 2");
    }
};
// The third argument is the name that "type" carries in the JSON below; a component or asset with
// an unregistered name is refused.
ENGINE_REGISTER_TYPE(Picky, engine::Component, "TestPicky", "tests.TestPicky", "tests");
ENGINE_REGISTER_TYPE(Linker, engine::Component, "TestLinker", "tests.TestLinker", "tests");
ENGINE_REGISTER_TYPE(Tuning, engine::DataAsset, "TestTuning", "tests.TestTuning", "tests");

class SceneContentTest : public engine::test::ContentFolderTest {
protected:
    // Both battery instances reuse the id "self" from their template, so a "#self" reference has
    // to resolve within its own instance. Gate and Hole refer to each other, which makes one of
    // the two references point forward in the file. The second battery gives no name, so it keeps
    // the template's, and it starts inactive.
    void WriteContent() {
        Write("templates/Battery.template.json", R"({"name": "Battery", "id": "self",
            "components": [{"type": "TestLinker", "speed": 2, "partner": "#self", "target": "#self/Glow"}],
            "children": [{"name": "Glow", "position": [0, 1, 0]}]})");
        Write("settings/Tuning.asset.json",
              R"({"type": "TestTuning", "prefab": "templates/Battery.template.json"})");
        Write("scenes/Level.scene.json", R"({"objects": [
            {"name": "Track", "id": "track", "children": [
                {"name": "Gate", "id": "gate", "position": [1.5, 0, 40], "rotation": [0, 90, 0],
                 "components": [{"type": "TestLinker", "speed": 5, "partner": "#hole",
                                 "target": "#track/Gate/Label", "marker": "#track",
                                 "settings": "settings/Tuning.asset.json"}],
                 "children": [{"name": "Label"}]}]},
            {"name": "Hole", "id": "hole", "components": [{"type": "TestLinker", "partner": "#gate"}]},
            {"template": "templates/Battery.template.json", "name": "Battery A", "position": [0, 0.5, 12]},
            {"template": "templates/Battery.template.json", "position": [0, 0.5, 14], "active": false}]})");
    }
    engine::Scene LoadLevel() {
        // The store is filled first because the scene places templates and refers to an asset in
        // it. The scene list and the content loader must be set before the load by path, which
        // depends on them to find and build the scene.
        store.LoadAll(root);
        engine::BuildSettings::SetScenes({"scenes/Level.scene.json"});
        engine::SceneFile::UseAsContentLoader(store);
        return engine::Scenes::LoadSceneImmediate("scenes/Level.scene.json");
    }
    static engine::GameObject* Root(engine::Scene scene, const std::string& name, int skip = 0) {
        // The name test comes first, so skip is lowered only on a match: skip 0 returns the first
        // object of that name, skip 1 the second. Null means there were too few.
        for (auto* object : scene.GetRootGameObjects())
            if (object->name() == name && skip-- == 0) return object;
        return nullptr;
    }
};

TEST_F(SceneContentTest, SceneFilesBuildTheTreeAndSetReferencesBeforeAwake) {
    WriteContent();
    engine::Scene scene = LoadLevel();
    auto* track = Root(scene, "Track");
    ASSERT_NE(track, nullptr);
    engine::Transform* gate = track->transform().Find("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_NEAR(gate->localPosition().z, 40, 1e-5);
    // A turn of 90 degrees about y carries +z to +x, so x near 1 confirms both the unit of the
    // angles and the direction of the turn.
    EXPECT_NEAR((gate->rotation() * engine::Vector3(0, 0, 1)).x, 1, 1e-5);

    auto* gateLinker = gate->gameObject().GetComponent<Linker>();
    auto* holeLinker = Root(scene, "Hole")->GetComponent<Linker>();
    EXPECT_EQ(gateLinker->speed, 5);
    EXPECT_EQ(gateLinker->partner.Get(), holeLinker)
        << "an object given for a component field supplies its component";
    EXPECT_EQ(gateLinker->target.Get(), gate->Find("Label"));
    EXPECT_EQ(gateLinker->marker.Get(), track);
    EXPECT_EQ(gateLinker->settings.Get(), store.FindByPath("settings/Tuning.asset.json"));
    // Gate and Hole each name the other, so whichever wakes first already needs a reference to an
    // object that has not woken yet. Both names can only be right if the whole tree is built and
    // linked before the first Awake.
    EXPECT_EQ(gateLinker->partnerAtAwake, "Hole");
    EXPECT_EQ(holeLinker->partnerAtAwake, "Gate") << "references may point forward in the file";

    auto* first = Root(scene, "Battery A");
    auto* second = Root(scene, "Battery");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The position written on the instance replaces the template root's, while the speed of 2
    // checked below comes from the template unchanged.
    EXPECT_NEAR(first->transform().position().z, 12, 1e-5);
    EXPECT_FALSE(second->activeSelf());
    auto* firstLinker = first->GetComponent<Linker>();
    EXPECT_EQ(firstLinker->speed, 2);
    EXPECT_EQ(firstLinker->partner.Get(), firstLinker)
        << "each template instance refers to its own objects";
    EXPECT_EQ(firstLinker->target.Get(), first->transform().Find("Glow"));
    EXPECT_EQ(second->GetComponent<Linker>()->partner.Get(), second->GetComponent<Linker>());
    // The reference checked just above is already set on this object, so linking does not depend
    // on being active; only Awake is held back.
    EXPECT_EQ(second->GetComponent<Linker>()->awakes, 0) << "an inactive object does not wake";
}

TEST_F(SceneContentTest, TemplatesAreCopiedWithInternalReferencesRepointed) {
    WriteContent();
    LoadLevel();
    auto* tuning = store.Find<Tuning>("settings/Tuning.asset.json");
    ASSERT_TRUE(tuning->prefab);
    const engine::GameObject& prefab = *tuning->prefab;
    // The level has already placed this template twice, and neither placement woke the original.
    EXPECT_EQ(prefab.GetComponent<Linker>()->awakes, 0) << "the template itself never runs";

    engine::GameObject& copy =
        engine::Instantiate(prefab, engine::Vector3(3, 0, 0), engine::QuaternionIdentity());
    auto* linker = copy.GetComponent<Linker>();
    EXPECT_EQ(linker->awakes, 1);
    EXPECT_EQ(linker->speed, 2);
    EXPECT_EQ(linker->partner.Get(), linker);
    // The copy keeps the template's plain name, and its partner was already repointed to itself
    // when it woke.
    EXPECT_EQ(linker->partnerAtAwake, "Battery");
    EXPECT_EQ(linker->target.Get(), copy.transform().Find("Glow"));
    // Glow sits at local (0, 1, 0), so under a copy placed at x = 3 its world x is 3 as well.
    EXPECT_NEAR(copy.transform().Find("Glow")->position().x, 3, 1e-5);

    auto* hole = engine::FindFirstObjectByType<Linker>();
    ASSERT_NE(hole, nullptr);
    // Instantiating a component copies the object that holds it and returns the matching component
    // of the copy. Gate is not part of Hole's tree, so there is no copy of it to repoint to.
    Linker& holeCopy = engine::Instantiate(
        *Root(engine::Scenes::GetActiveScene(), "Hole")->GetComponent<Linker>());
    EXPECT_NE(&holeCopy, hole);
    EXPECT_EQ(holeCopy.partner->gameObject().name(), "Gate")
        << "a reference outside the tree is kept";
}

TEST_F(SceneContentTest, BrokenScenesAndTemplatesNameTheFaultAndLeaveNothingBehind) {
    // The expected object is a path of names from the scene's root. Faults in a component's fields
    // add its type in brackets, and an object without a usable name is given by its place, such as
    // "objects[0]".
    struct Case {
        const char* file;
        const char* text;
        const char* faultFile;
        const char* object;
        const char* field;
        const char* problem;
    };
    // The row with A/D puts the fault after a sibling that has a child of its own, so the path
    // must drop B and C again once they are done. The row with Cell puts it in a child added to a
    // template instance, where the path uses the instance's name and the fault belongs to the
    // scene file, not the template.
    const Case cases[] = {
        {"scenes/Level.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "scenes/Level.scene.json", "A", "components[0].type", "unknown type \"Nope\""},
        {"scenes/Level.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "partner": "#b"}]}]})",
         "scenes/Level.scene.json", "A (TestLinker)", "partner", "nothing has the id \"b\""},
        {"scenes/Level.scene.json",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "positon": [0, 0, 0]}]}]})",
         "scenes/Level.scene.json", "A/B", "positon", "no such key"},
        {"scenes/Level.scene.json",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "children": [{"name": "C"}]}, {"name": "D", "id": 3}]}]})",
         "scenes/Level.scene.json", "A/D", "id", "expected a non-empty string"},
        {"scenes/Level.scene.json",
         R"({"objects": [{"name": "A", "children": [{"template": "templates/Battery.template.json", "name": "Cell",
                          "children": [{"name": "Cap", "scale": 2}]}]}]})",
         "scenes/Level.scene.json", "A/Cell/Cap", "scale", "expected an array of 3 numbers"},
        {"scenes/Level.scene.json",
         R"({"objects": [{"template": "templates/Missing.template.json"}]})",
         "scenes/Level.scene.json", "objects[0]", "template",
         "no element template has the path \"templates/Missing.template.json\""},
        {"scenes/Level.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "TestLinker", "speed": "fast"}]}]})",
         "scenes/Level.scene.json", "A (TestLinker)", "speed", "expected a number"},
        {"scenes/Level.scene.json",
         R"({"objects": [{"name": "A", "components": [{"type": "TestPicky", "mode": 3}]}]})",
         "scenes/Level.scene.json", "A", "mode", "only 0 to 2"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh, valid folder and then replaces the scene, so the fault
        // under test is the only one. The load itself must succeed; the scene is judged by
        // CheckScene.
        std::filesystem::remove_all(root);
        WriteContent();
        Write(c.file, c.text);
        store.LoadAll(root);
        try {
            engine::SceneFile::CheckScene(store, "scenes/Level.scene.json");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const engine::AssetException& error) {
            EXPECT_EQ(error.file(), c.faultFile) << error.what();
            EXPECT_EQ(error.objectName(), c.object) << error.what();
            EXPECT_EQ(error.field(), c.field) << error.what();
            // Only part of the problem text is compared, so the message may carry more detail
            // around it.
            EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.what();
        }
        // The one root is the Battery template held by the store. A second would be an object left
        // over from the refused scene.
        EXPECT_EQ(engine::SceneSystem::Current().AssetScene().rootCount(), 1)
            << "only the template remains";
        // The next case loads into the same store, so the assets of this one, and the template
        // root with them, must go first.
        store.Clear();
    }
}

TEST_F(SceneContentTest, ABrokenTemplateFailsTheWholeLoad) {
    WriteContent();
    // A template placed inside itself has no finite expansion, so the load has to detect the cycle
    // rather than follow it.
    Write("templates/Battery.template.json",
          R"({"name": "Battery", "children": [{"template": "templates/Battery.template.json"}]})");
    try {
        store.LoadAll(root);
        FAIL() << "a template that contains itself was accepted";
    } catch (const engine::AssetException& error) {
        EXPECT_NE(std::string(error.what()).find("contains itself"), std::string::npos)
            << error.what();
    }
    // The tuning asset's own file is well formed, but it refers to the broken template; nothing
    // from a failed load may remain available, in the store or in the asset scene.
    EXPECT_EQ(store.FindByPath("settings/Tuning.asset.json"), nullptr);
    EXPECT_EQ(engine::SceneSystem::Current().AssetScene().rootCount(), 0);
}

} // namespace
