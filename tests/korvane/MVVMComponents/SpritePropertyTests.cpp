/*
 * Checks that a model member of type SpriteProperty resolves the sprite asset its data names,
 * raises its change event when cleared, and stays silent when the same value is set again.
 */
#include "korvane/MVVMComponents/SpriteProperty.h"
#include "tests/korvane/MVVM/ModelFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(SpritePropertyTest, HoldsASpriteAssetAndNotifiesWhenItChanges) {
    korvane::MVVM::test::ModelFixture fixture;
    fixture.Load(
        {{"icon.asset.json", nlohmann::json{{"type", "Sprite"}, {"rect", {0, 0, 16, 16}}}},
         {"M.asset.json", korvane::MVVM::test::Model({korvane::MVVM::test::Member(
                              "icon", "SpriteProperty", {{"_value", "icon.asset.json"}})})}});
    auto& property = fixture.Get<korvane::MVVM::SpriteProperty>("M.asset.json#icon");
    auto& icon = fixture.Get<engine::Sprite>("icon.asset.json");
    EXPECT_EQ(property.Value().Get(), &icon);
    EXPECT_EQ(icon.textureRect().width, 16);
    int changes = 0;
    property.VoidValueChanged().Add([&] { ++changes; });
    // The member starts out holding the icon, so clearing it is a change; the second call sets an
    // empty reference over an empty one and must not count.
    property.SetValue(engine::Ref<engine::Sprite>());
    property.SetValue(engine::Ref<engine::Sprite>());
    EXPECT_EQ(changes, 1);
}

} // namespace
