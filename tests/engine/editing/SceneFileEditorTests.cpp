// Writing an edited scene back into its file: only the changed fields are rewritten, references
// come out as the loader reads them, and the result loads back as the same scene.
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/editing/SceneFileEditor.h"
#include "engine/math/Rotation.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using engine::test::ReadFileBytes;

// A component with a field of each kind these tests write back: numbers, text, a list, a reference
// to a component and a list of references to objects.
class Tagged final : public engine::Component {
public:
    float speed = 1;
    std::string label;
    std::vector<float> values;
    // Points at a Transform, yet is written as the path of the object that carries it, such as
    // "#holder/Child".
    engine::Ref<engine::Transform> target;
    std::vector<engine::Ref<engine::GameObject>> others;
    // A double next to the float speed, because the two need different numbers of digits to read
    // back unchanged.
    double precise = 0;

    // The names are the keys in the scene's JSON. Fields the file lacks are added in this order,
    // so reordering the calls changes the text the tests expect, for example values before target
    // before others.
    void Reflect(engine::Reflector& r) override {
        r.Field("speed", speed);
        r.Field("label", label);
        r.Field("values", values);
        r.Field("target", target);
        r.Field("others", others);
        r.Field("precise", precise);
    }
};

} // namespace

// Registered at global scope, between the two unnamed namespaces. "SceneFileEditorTagged" is the
// name the scene texts give as "type" and the one the error messages show.
ENGINE_REGISTER_TYPE(Tagged, engine::Component, "SceneFileEditorTagged",
                     "tests.SceneFileEditorTagged", "tests");

namespace {

// Gives each test an asset store with one element template loaded and a way to write a scene file
// beside it.
class SceneFileEditorTest : public engine::test::WorldTest {
protected:
    void SetUp() override {
        // Creates the assets folder along with templates; an ofstream does not make missing
        // folders and would fail without a sound.
        std::filesystem::create_directories(root / "templates");
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before LoadAll reads it. Both children are called Point on purpose: a path by name can
        // then reach the first but not the second.
        std::ofstream(root / "templates/Piece.template.json")
            << R"({"name": "Piece", "components": [{"type": "SceneFileEditorTagged", "label": "from the template"}],
                  "children": [{"name": "Point"}, {"name": "Point"}]})";
        // Must come after the template is written, or the store would not know it when a scene
        // names it.
        store.LoadAll(root);
    }
    // Replaces any earlier scene of the same name and returns its path. The temporary stream is
    // closed before the return, so the caller can open the file at once.
    std::filesystem::path Write(const std::string& text) {
        std::ofstream(root / "Edited.scene.json") << text;
        return root / "Edited.scene.json";
    }

    std::filesystem::path root = engine::test::ScratchDir() / "assets";
    engine::AssetStore store;
};

// Covers the cases references depend on: an object with an id, a child without one, two objects of
// the same name of which the first has an id, and an instance of the template. The mixed layout
// and the final line break let a byte comparison notice any reformatting.
const char* const kScene = R"({"objects": [
  {"name": "Holder", "id": "holder", "position": [1, 2, 3],
   "components": [{"type": "SceneFileEditorTagged", "speed": 2, "label": "a"}],
   "children": [{"name": "Child", "rotation": [0, 90, 0]}]},
  {"name": "Other", "id": "Other"},
  {"name": "Other"},
  {"template": "templates/Piece.template.json", "name": "Piece"}
]}
)";

TEST_F(SceneFileEditorTest, AnUnchangedSceneIsNotWritten) {
    auto file = Write(kScene);
    engine::SceneFileEditor scene(store, file);
    EXPECT_EQ(scene.ShownName(), "Edited.scene.json");
    // Objects from the template count too: Holder, Child, two named Other, Piece and its two
    // Points make seven.
    EXPECT_EQ(scene.Objects().size(), 7u);
    EXPECT_EQ(scene.EditedText(), kScene);
    // Save returns how many changes it wrote, so zero stands for nothing to do.
    EXPECT_EQ(scene.Save(), 0u);
    EXPECT_EQ(ReadFileBytes(file), kScene);
}

TEST_F(SceneFileEditorTest, ChangedFieldsAreRewrittenInPlaceAndTheRestStaysByteForByte) {
    auto file = Write(kScene);
    {
        // The scope ends the first editor before the file is opened again below, so the second
        // check rests on what reached the disk.
        engine::SceneFileEditor scene(store, file);
        auto& tagged = *scene.FindObjects("Holder").front()->GetComponent<Tagged>();
        tagged.speed = 0.1f;
        tagged.values = {0.5f, 1.25f};
        // Child has no id and needs none: the path starts at the nearest id, that of Holder, and
        // goes on by name, giving "#holder/Child".
        tagged.target = &scene.FindObjects("Holder/Child").front()->transform();
        // The second "Other" has no id, and the first already uses "Other"; the template's second
        // "Point" is reached from the instance, which gets an id of its own.
        std::vector<engine::GameObject*> others = scene.FindObjects("Other");
        // Taken by position because both children are called Point, and a search by name with
        // front() would give the first.
        engine::GameObject& point =
            scene.FindObjects("Piece").front()->transform().GetChild(1).gameObject();
        tagged.others = {others[0], others[1], &point};
        // A path "Piece/Point" would lead to the first Point, so the reference to the second
        // cannot be expressed. The save fails as a whole: the changes to speed, values and target
        // are not written either, as the byte comparison below shows.
        EXPECT_THROW(scene.Save(), engine::InvalidOperationException)
            << "two template children share a name";
        EXPECT_EQ(ReadFileBytes(file), kScene);
        // Dropping the reference is enough to make the same editor usable again; the other changes
        // are still pending.
        tagged.others.pop_back();
        // The count is per component, not per field: four fields changed and one object gained an
        // id, yet the result is 1.
        EXPECT_EQ(scene.Save(), 1u);
    }
    // The second Other received "Other-2" since "Other" was taken, while Piece has no id, so the
    // refused attempt left nothing behind. Keys already present keep their place, and new ones
    // follow after them.
    EXPECT_EQ(ReadFileBytes(file), R"({"objects": [
  {"name": "Holder", "id": "holder", "position": [1, 2, 3],
   "components": [{"type": "SceneFileEditorTagged", "speed": 0.1, "label": "a", "values": [0.5, 1.25], "target": "#holder/Child", "others": ["#Other", "#Other-2"]}],
   "children": [{"name": "Child", "rotation": [0, 90, 0]}]},
  {"name": "Other", "id": "Other"},
  {"name": "Other", "id": "Other-2"},
  {"template": "templates/Piece.template.json", "name": "Piece"}
]}
)");
    // A file with this suffix must not be left beside the scene once the save is done.
    EXPECT_FALSE(std::filesystem::exists(root / "Edited.scene.json.writing"));

    engine::SceneFileEditor again(store, file);
    auto& tagged = *again.FindObjects("Holder").front()->GetComponent<Tagged>();
    EXPECT_EQ(tagged.speed, 0.1f);
    EXPECT_EQ(tagged.values, (std::vector<float>{0.5f, 1.25f}));
    EXPECT_EQ(tagged.target.Get(), &again.FindObjects("Holder/Child").front()->transform());
    // Stops the test here if the size is wrong, as the next line reads element 1.
    ASSERT_EQ(tagged.others.size(), 2u);
    EXPECT_EQ(tagged.others[1].Get(), again.FindObjects("Other")[1]);
}

TEST_F(SceneFileEditorTest, ADoubleThatShortFloatDigitsWouldChangeIsWrittenInFull) {
    auto file = Write(kScene);
    {
        engine::SceneFileEditor scene(store, file);
        auto& tagged = *scene.FindObjects("Holder").front()->GetComponent<Tagged>();
        // JsonTextEdit by itself writes this very value as 0.1, as its own tests show, which is
        // right for a float field but not for a double one. The editor therefore has to go by the
        // field's type.
        tagged.precise = double(0.1f); // "0.1" would read back as the double nearest to 0.1
        tagged.speed = 0.5f;
        scene.Save();
    }
    EXPECT_NE(
        ReadFileBytes(file).find(R"("speed": 0.5, "label": "a", "precise": 0.10000000149011612)"),
        std::string::npos)
        << ReadFileBytes(file);
    engine::SceneFileEditor again(store, file);
    // Compared exactly, not within a tolerance, because a difference in the last digits is what
    // this test looks for.
    EXPECT_EQ(again.FindObjects("Holder").front()->GetComponent<Tagged>()->precise, double(0.1f));
}

TEST_F(SceneFileEditorTest, ReferencesIntoATemplateInstanceGoThroughTheInstance) {
    auto file =
        Write(R"({"objects": [{"name": "Holder", "components": [{"type": "SceneFileEditorTagged"}]},
                         {"template": "templates/Piece.template.json", "children": [{"name": "Extra"}]}]})");
    engine::SceneFileEditor scene(store, file);
    auto& tagged = *scene.FindObjects("Holder").front()->GetComponent<Tagged>();
    // Extra is written in the scene file, so it can be given an id there. Point exists just in the
    // template, so its reference starts at an id on the instance and goes on by name. It is the
    // first of the two Points, the one a name leads to.
    tagged.others = {scene.FindObjects("Piece/Extra").front(),
                     scene.FindObjects("Piece/Point").front()};
    tagged.label = "two \"quoted\"";
    scene.Save();
    const std::string text = ReadFileBytes(file);
    EXPECT_NE(text.find(R"("others": ["#Extra", "#Piece/Point"])"), std::string::npos) << text;
    // The instance has no "name" key in the file; its new id follows the name it has from the
    // template.
    EXPECT_NE(
        text.find(
            R"({"template": "templates/Piece.template.json", "id": "Piece", "children": [{"name": "Extra", "id": "Extra"}]})"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("label": "two \"quoted\"")"), std::string::npos) << text;
}

// Runs each forbidden change through Save and compares the whole message, so rewording an error
// means changing the text here as well.
TEST_F(SceneFileEditorTest, ChangesThatCannotBeWrittenAreRefusedAndTheFileStaysAsItWas) {
    struct Case {
        const char* what;
        // Makes the change on a freshly loaded scene. The lambdas that create objects capture this
        // to reach the fixture's world.
        std::function<void(engine::SceneFileEditor&)> change;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"a component of an element template",
         [](auto& scene) {
             // The template keyword is needed because scene is an auto parameter: without it the
             // compiler would read the < after GetComponent as a comparison.
             scene.FindObjects("Piece").front()->template GetComponent<Tagged>()->speed = 5;
         },
         "Edited.scene.json: the SceneFileEditorTagged of \"Piece\" changed, but it comes from the "
         "element template "
         "\"templates/Piece.template.json\"; change the template instead."},
        {"an object's own keys",
         [](auto& scene) { scene.FindObjects("Holder/Child").front()->SetActive(false); },
         "Edited.scene.json: \"Holder/Child\" changed its name, activity, layer, scale, "
         "components or children; only component fields, poses, removals and the tool's copies "
         "are written back."},
        {"the pose of a template's part",
         [](auto& scene) {
             scene.FindObjects("Piece/Point").front()->transform().SetLocalPosition({0, 1, 0});
         },
         "Edited.scene.json: \"Piece/Point\" moved, but it comes from an element template; only "
         "objects the file writes can be moved."},
        {"destroying a template's part",
         [](auto& scene) { engine::DestroyImmediate(*scene.FindObjects("Piece/Point").front()); },
         "Edited.scene.json: \"Piece/Point\" was destroyed, but it comes from an element "
         "template; removing it is not written back."},
        {"an object added other than by AddCopy",
         [this](auto& scene) {
             // The new object hangs under Holder and so is found in the scene, but it did not come
             // from AddCopy, and the editor has no text to write for it.
             world.Create("Stray", scene.FindObjects("Holder").front()->transform());
         },
         "Edited.scene.json: \"Holder/Stray\" was added other than as a copy of the tool; it "
         "cannot be written back."},
        {"a reference to an object outside the scene",
         [this](auto& scene) {
             // Loose is created without a parent, so it belongs to the world but not to the scene,
             // and no path in the file could lead to it.
             scene.FindObjects("Holder").front()->template GetComponent<Tagged>()->others = {
                 &world.Create("Loose")};
         },
         "Edited.scene.json: cannot refer to Loose (GameObject) from the scene file: it is not "
         "part of the scene."},
    };
    for (const auto& c : cases) {
        auto file = Write(kScene);
        // A new file and a new editor per case, so a refused change cannot carry over into the
        // next one.
        engine::SceneFileEditor scene(store, file);
        c.change(scene);
        try {
            scene.Save();
            // Reached only when Save did not throw. An exception of another type passes the
            // handler and fails the test too.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const engine::InvalidOperationException& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.what;
        }
        EXPECT_EQ(ReadFileBytes(file), kScene) << c.what;
    }
    // Problems with the file itself show up when the editor is constructed, before there is a
    // scene to change: here an unknown key, below a missing file.
    EXPECT_THROW(engine::SceneFileEditor(store, Write(R"({"objects": [{"nme": "typo"}]})")),
                 engine::AssetException);
    EXPECT_THROW(engine::SceneFileEditor(store, root / "Missing.scene.json"),
                 engine::AssetException);
}

TEST_F(SceneFileEditorTest, PosesRemovalsAndCopiesAreWrittenAndTheRestStaysByteForByte) {
    const std::string text = R"({"objects": [
  {"name": "Row",
   "children": [
     {"name": "A", "position": [0, 0, 0]},
     {"name": "B"},
     {"name": "C", "children": [{"name": "Inside"}]}
   ]},
  {"name": "Empty"},
  {"name": "Stack", "children": [{"name": "Base", "scale": [2, 2, 2]}]}
]}
)";
    auto file = Write(text);
    {
        engine::SceneFileEditor scene(store, file);
        // A already has a position, whose value is replaced, while B has no rotation and gains the
        // key, written as the Euler angles that were set.
        scene.FindObjects("Row/A").front()->transform().SetLocalPosition({1, 0, 0.5f});
        scene.FindObjects("Row/B").front()->transform().SetLocalRotation(engine::Euler(0, 90, 0));
        // C takes its child Inside along. It is the last element, so the comma after B has to go
        // as well.
        engine::DestroyImmediate(*scene.FindObjects("Row/C").front());
        engine::Transform& empty = scene.FindObjects("Empty").front()->transform();
        const auto& piece = *store.Find<engine::GameObject>("templates/Piece.template.json");
        // Copies of a template asset. The pose is set after the copy is made and before the save,
        // and is written as part of the copy.
        for (float z : {2.0f, 4.0f})
            scene.AddCopy(piece, empty).transform().SetLocalPosition({0, 0, z});
        engine::GameObject& base = *scene.FindObjects("Stack/Base").front();
        // Copies an object of the scene next to itself: the new parent is Stack, reached through
        // Base's own parent.
        scene.AddCopy(base, base.transform().parent()->gameObject().transform())
            .transform()
            .SetLocalPosition({0, 3, 0});
        // A and B moved, C was removed, and two pieces and one Base were added. Placing the copies
        // is not counted on top.
        EXPECT_EQ(scene.Save(), 6u) << "two poses, one removal, three copies";
        EXPECT_EQ(scene.Save(), 0u) << "a second save finds nothing to write";
        // Saving leaves the live scene alone: Empty still has the two copies made above and no
        // more.
        EXPECT_EQ(empty.childCount(), 2);
    }
    const std::string written = ReadFileBytes(file);
    // Compares the text up to Empty exactly. How the added copies are laid out is left open here;
    // they are checked by loading the file again.
    EXPECT_EQ(written.substr(0, written.find("{\"name\": \"Empty\"")), R"({"objects": [
  {"name": "Row",
   "children": [
     {"name": "A", "position": [1, 0, 0.5]},
     {"name": "B", "rotation": [0, 90, 0]}
   ]},
  )") << written;

    engine::SceneFileEditor again(store, file);
    const engine::Transform& empty = again.FindObjects("Empty").front()->transform();
    ASSERT_EQ(empty.childCount(), 2);
    // The second copy was placed at z = 4, so this also shows that copies keep the order they were
    // added in.
    EXPECT_EQ(empty.GetChild(1).localPosition(), engine::Vector3(0, 0, 4));
    // The two children are the Points, which come from the template when the scene is loaded.
    EXPECT_EQ(empty.GetChild(1).childCount(), 2) << "an instance of the template";
    EXPECT_TRUE(again.FindObjects("Row/C").empty());
    const engine::Transform& stack = again.FindObjects("Stack").front()->transform();
    ASSERT_EQ(stack.childCount(), 2);
    EXPECT_EQ(stack.GetChild(1).localPosition(), engine::Vector3(0, 3, 0));
    // The scale was never set on the copy; it comes from the "scale" key of Base.
    EXPECT_EQ(stack.GetChild(1).localScale(), engine::Vector3(2, 2, 2)) << "a copy of its node";
}

TEST_F(SceneFileEditorTest, CopiesOfWhatTheFileCannotWriteAreRefused) {
    auto file = Write(kScene);
    engine::SceneFileEditor scene(store, file);
    engine::GameObject& holder = *scene.FindObjects("Holder").front();
    engine::GameObject& point = *scene.FindObjects("Piece/Point").front();
    EXPECT_THROW(scene.AddCopy(holder, point.transform()), engine::InvalidOperationException)
        << "under a template's part";
    // Holder would become a descendant of itself, and the copy would have to contain its own copy.
    EXPECT_THROW(scene.AddCopy(holder, holder.transform().GetChild(0)),
                 engine::InvalidOperationException)
        << "into itself";
    EXPECT_THROW(scene.AddCopy(point, holder.transform()), engine::InvalidOperationException)
        << "a template's part";
    // Holder has its one child from the file and that child has none, so the refusals come before
    // an object is created and a failed AddCopy needs no tidying up.
    EXPECT_EQ(holder.transform().childCount(), 1) << "nothing was made";
    EXPECT_EQ(holder.transform().GetChild(0).childCount(), 0);
}

} // namespace
