// Text and bar applicators authored in scene files: a panel's texts and bars draw the model's
// values, and content they cannot show stops the load naming the object, the component and the
// field.
#include "engine/app/Content.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Exception.h"
#include "engine/core/LogCapture.h"
#include "engine/core/NumberCulture.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/canvas/Image.h"
#include "korvane/MVVM/TypedProperties.h"
#include "tests/korvane/MVVM/ModelFixture.h"
#include "tests/support/ContentFolderTest.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using korvane::MVVM::test::Member;
using korvane::MVVM::test::Model;
using nlohmann::json;

// Writes a small content folder holding a wallet model and one scene, then loads it to check how
// text and bar applicators behave when authored as JSON. The free functions build the objects and
// components, WritePanel combines them into Canvas/Panel/Money and Canvas/Panel/Bar, and the test
// either loads the scene and steps the world or expects a load fault. In the drawing test the
// model is changed through the asset store, so the scene has to pick up the new values through its
// references. WritePanel must run before each load, because it replaces the whole folder.
json Object(const std::string& name, std::vector<json> components,
            std::vector<json> children = {}) {
    // The id repeats the name, and references such as "#Money" and "#Bar" depend on that. Two
    // objects with the same name in one scene would share an id.
    return {{"name", name}, {"id", name}, {"components", components}, {"children", children}};
}

json Box(float y) {
    return {{"type", "RectTransform"}, {"anchoredPosition", {0, y}}, {"sizeDelta", {400, 60}}};
}

// The entries must form a JSON array, because load faults address them by position, as in
// _textParts[1].
json MoneyText(json entries) {
    return {{"type", "TextApplicator"},
            {"_text", "#Money"},
            {"_useBigNumbersFormatter", true},
            {"_textParts", entries}};
}

// The defaults match the authored text "Money: {m}" and show no decimals. Digits from 0 to 6 load,
// and the failing case passes 7.
json MoneyEntry(const std::string& wildcard = "{m}", int digits = 0) {
    return {{"property", {{"_property", "Wallet.asset.json#money"}}},
            {"wildcard", wildcard},
            {"maxDigitsAfterPoint", digits}};
}

// Takes the component by value, so the caller's JSON stays as it was. A null value removes the
// field altogether, which is how the case without a text component is made.
json With(json component, const std::string& field, json value) {
    if (value.is_null())
        component.erase(field);
    else
        component[field] = value;
    return component;
}

json Bar(json fields) {
    // The defaults describe a bar that loads: mode 1 fills the image, and a smoothTime of 0 makes
    // a new value show without animation.
    json bar = {{"type", "ProgressBarApplicator"},
                {"_mode", 1},
                {"_image", "#Bar"},
                {"_value", {{"_property", "Wallet.asset.json#progress"}}},
                {"_lerpSettings", {{"smoothTime", 0}}}};
    // Given fields replace the defaults one by one. Unlike With, a null is kept as the field's
    // value, so {"_image", nullptr} authors an explicit null instead of leaving the field out.
    for (auto& [key, value] : fields.items()) bar[key] = value;
    return bar;
}

class ApplicatorSceneTest : public engine::test::ContentFolderTest {
protected:
    // A canvas with a panel: a money text and an image-filled bar, with the given applicators.
    void WritePanel(const json& textApplicator, const json& barApplicator,
                    const std::string& authored = "Money: {m}") {
        // The case table calls this repeatedly on the same root, so the folder is emptied first
        // and no file of an earlier case can affect the next load.
        std::filesystem::remove_all(root);
        WriteJson("build.json", {{"scenes", {"scenes/Ui.scene.json"}}});
        // "count" is there only as an int member for the case that binds a bar to the wrong kind
        // of property.
        WriteJson("Wallet.asset.json",
                  Model({Member("money", "IntProperty"), Member("progress", "FloatProperty"),
                         Member("count", "IntProperty")},
                        "wallet"));
        // With a height of 60 each, the boxes at 100 and 0 leave a gap of 40 between the text and
        // the bar.
        json money = Object("Money", {Box(100), {{"type", "Text"}, {"text", authored}}});
        json bar = Object("Bar", {Box(0), {{"type", "Image"}, {"imageType", 3}}});
        // A null applicator is skipped, leaving the object with just its own text or image.
        if (!textApplicator.is_null()) money["components"].push_back(textApplicator);
        if (!barApplicator.is_null()) bar["components"].push_back(barApplicator);
        json panel =
            Object("Panel",
                   {{{"type", "RectTransform"}},
                    {{"type", "DataModelBinder"}, {"_modelDefinition", "Wallet.asset.json"}}},
                   {money, bar});
        json canvas =
            Object("Canvas", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}, {panel});
        WriteJson("scenes/Ui.scene.json", {{"objects", {canvas}}});
    }
    // Reads the texts from the overlay's draw commands, in command order, so the test sees what
    // was really drawn and not just what a component stores. The strings are copied out, so the
    // result stays valid after the next step.
    std::vector<std::string> DrawnTexts() {
        std::vector<std::string> texts;
        const auto& overlay = engine::RenderSystem::Current().overlay();
        for (const auto& command : overlay.commands())
            if (command.kind == engine::DrawList2D::Kind::Text)
                texts.emplace_back(overlay.TextOf(command));
        return texts;
    }
};

TEST_F(ApplicatorSceneTest, APanelDrawsTheModelsValues) {
    // Fixes the number culture, because the expected "1,235K" contains a group separator that
    // differs between cultures.
    engine::ScopedCultureOverride culture("en_US");
    WritePanel(MoneyText({MoneyEntry()}), Bar(json::object()));
    engine::Content::Load(store, root);
    engine::Scenes::LoadSceneImmediate("scenes/Ui.scene.json");
    world.Step();
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Money: 0"});

    // 1234567 is 1234.567 thousands. With no digits after the point it rounds to 1235 and is drawn
    // as "1,235K".
    store.Find<korvane::MVVM::IntProperty>("Wallet.asset.json#money")->SetValue(1234567);
    store.Find<korvane::MVVM::FloatProperty>("Wallet.asset.json#progress")->SetValue(0.25f);
    world.Step();
    EXPECT_EQ(DrawnTexts(), std::vector<std::string>{"Money: 1,235K"});
    // The bar's image is the only Image in the scene, so the first one found is the right one.
    auto* image = engine::FindFirstObjectByType<engine::ui::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
}

TEST_F(ApplicatorSceneTest, ApplicatorsThatCannotShowTheirValuesFailTheLoad) {
    struct Case {
        const char* what;
        json text;
        json bar;
        std::string authored;
        const char* object; // empty when the content loads
        const char* field;
        const char* problem;
    };
    const json sound = Bar(json::object());
    // In the overlap case "Mone" covers characters 0 to 3 of "Money: {m}" and "ey: {m}" covers 3
    // to 9, so they share the "e". The fault names entry 0 although its match starts later in the
    // text, which shows that the index is the authored one and not the order of the matches.
    const Case cases[] = {
        {"sound content", MoneyText({MoneyEntry()}), sound, "Money: {m}", "", "", ""},
        {"a wildcard missing from the text", MoneyText({MoneyEntry(), MoneyEntry("{n}")}), sound,
         "Money: {m}", "Canvas/Panel/Money", "TextApplicator._textParts[1].wildcard",
         "Wildcart {n} not defined"},
        {"overlapping wildcards, named by the entry's own index",
         MoneyText({MoneyEntry("ey: {m}"), MoneyEntry("Mone")}), sound, "Money: {m}",
         "Canvas/Panel/Money", "TextApplicator._textParts[0].wildcard", "overlaps"},
        {"decimals out of range", MoneyText({MoneyEntry("{m}", 7)}), sound, "Money: {m}",
         "Canvas/Panel/Money", "TextApplicator._textParts[0].maxDigitsAfterPoint",
         "0 to 6 are possible"},
        {"no text component", With(MoneyText({MoneyEntry()}), "_text", nullptr), sound,
         "Money: {m}", "Canvas/Panel/Money", "TextApplicator._text", "needs the Text or TextMesh"},
        {"a text component of another kind", With(MoneyText({MoneyEntry()}), "_text", "#Bar"),
         sound, "Money: {m}", "Money (TextApplicator)", "_text",
         "\"#Bar\" is Bar (GameObject), not a TextOrTextMesh"},
        {"a bar without the image of its mode", sound, Bar({{"_image", nullptr}}), "Money: {m}",
         "Canvas/Panel/Bar", "ProgressBarApplicator._image", "needs the Image it fills"},
        {"a bar in slider mode without a slider", sound, Bar({{"_mode", 0}}), "Money: {m}",
         "Canvas/Panel/Bar", "ProgressBarApplicator._slider", "needs the Slider"},
        {"a bar with an unknown mode", sound, Bar({{"_mode", 2}}), "Money: {m}", "Canvas/Panel/Bar",
         "ProgressBarApplicator._mode", "0 (Slider) and 1 (ImageFill) are possible"},
        {"a bar value of the wrong kind", sound,
         Bar({{"_value", {{"_property", "Wallet.asset.json#count"}}}}), "Money: {m}",
         "Canvas/Panel/Bar", "ProgressBarApplicator._value", "wrong kind"},
        {"a maximum read from no property", sound, Bar({{"_maxValue", {{"_mode", 0}}}}),
         "Money: {m}", "Canvas/Panel/Bar", "ProgressBarApplicator._maxValue._property",
         "needs a float property"},
        {"colouring without a graphic", sound, Bar({{"_lerpColor", true}}), "Money: {m}",
         "Canvas/Panel/Bar", "ProgressBarApplicator._targetGraphic", "needs the graphic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every faulty case pairs its one broken applicator with a sound one, so the expected
        // fault can only come from the part under test.
        WritePanel(c.text, c.bar, c.authored);
        engine::LogCapture log;
        ExpectLoadFault("scenes/Ui.scene.json", c.object, c.field, c.problem);
    }
}

} // namespace
