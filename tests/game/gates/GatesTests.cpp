// Gate labels and the content checks of gates and gate pairs.
#include "engine/render/TextMesh.h"
#include "game/gates/Gates.h"
#include "tests/support/ContentFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace {

using nlohmann::json;

// Checks gates in two ways. MakeGate builds one in a running world and lets it wake, which is when
// its label is written. WritePair instead writes a build file and a scene holding two gates under
// a pair, with one chosen reference left out, and the load is then expected to name the object and
// the field that lack it.
class GatesTest : public engine::test::ContentFolderTest {
protected:
    // A gate of `parameter` whose label was authored as "Gate", made inactive so the fields are
    // set before it wakes, as a scene file does.
    game::Gates& MakeGate(std::int32_t parameter) {
        engine::GameObject& object = world.Create("Gate");
        object.SetActive(false);
        auto& label = object.AddComponent<engine::TextMesh>();
        label.SetText("Gate");
        auto& gate = object.AddComponent<game::Gates>();
        gate.SizeChangeParameter = parameter;
        gate._textMeshPro = label;
        object.SetActive(true);
        return gate;
    }

    // A pair of gates (+5 left, -3 right) with `field` of the first component of `type` removed.
    void WritePair(const std::string& type, const std::string& field) {
        // The id also serves as the start of the label's reference, so the left gate points to
        // "#left/Label" and each gate finds its own label.
        auto gate = [](const std::string& id, int parameter) {
            return json{
                {"name", id == "left" ? "Left" : "Right"},
                {"id", id},
                {"components",
                 {{{"type", "BoxCollider"}, {"isTrigger", true}},
                  {{"type", "Gates"},
                   {"SizeChangeParameter", parameter},
                   {"_textMeshPro", "#" + id + "/Label"}}}},
                {"children", {{{"name", "Label"}, {"components", {{{"type", "TextMesh"}}}}}}}};
        };
        json pair = {
            {"name", "Pair"},
            {"components",
             {{{"type", "BinaryChoices"}, {"_collider01", "#left"}, {"_collider02", "#right"}}}},
            {"children", {gate("left", 5), gate("right", -3)}}};
        // Only the pair's own component and the left gate's Gates, which follows its collider at
        // index 1, can lose a field. The right gate stays complete, and the type "none" matches
        // neither, leaving the whole pair intact.
        for (json* component : {&pair["components"][0], &pair["children"][0]["components"][1]})
            if ((*component)["type"] == type) component->erase(field);
        WriteJson("build.json", {{"scenes", {"scenes/Track.scene.json"}}});
        WriteJson("scenes/Track.scene.json", {{"objects", {pair}}});
    }
};

TEST_F(GatesTest, TheLabelShowsTheSignedNumberAndZeroKeepsTheAuthoredText) {
    struct Case {
        std::int32_t parameter;
        const char* label;
    };
    // A plus sign is added to positive numbers, while negative ones bring their own minus.
    for (const Case& c : {Case{5, "+5"}, Case{-3, "-3"}, Case{0, "Gate"}, Case{1, "+1"}})
        EXPECT_EQ(MakeGate(c.parameter)._textMeshPro->text(), c.label) << c.parameter;
}

TEST_F(GatesTest, AGateOrPairWithoutAPartItNeedsFailsTheLoad) {
    struct Case {
        const char* type;
        const char* field;
        const char* object; // empty when the content loads
        const char* problem;
    };
    // The first row is the complete pair. It shows that the faults in the other rows come from the
    // removed field and not from the rest of the scene.
    const Case cases[] = {
        {"none", "", "", ""},
        {"Gates", "_textMeshPro", "Pair/Left", "text of its label"},
        {"BinaryChoices", "_collider01", "Pair", "first gate's collider"},
        {"BinaryChoices", "_collider02", "Pair", "second gate's collider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        WritePair(c.type, c.field);
        // Type and field joined by a dot form the name the fault must carry, such as
        // "Gates._textMeshPro".
        ExpectLoadFault("scenes/Track.scene.json", c.object, std::string(c.type) + "." + c.field,
                        c.problem);
    }
}

} // namespace
