#pragma once
// A run with a wallet model for the applicator suites: "money" (int), "price" (float), "name"
// (string), "progress" and "goal" (floats, goal 1), "count" (int, a member of the wrong kind
// for bars), and a canvas to put texts and bars on.
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "korvane/MVVM/DataModel.h"
#include "korvane/MVVM/TypedProperties.h"
#include "tests/korvane/MVVM/ModelFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane::MVVM::test {

class ApplicatorTest : public engine::test::WorldTest {
protected:
    ApplicatorTest() {
        models.Load({{"Wallet.asset.json",
                      Model({Member("money", "IntProperty"), Member("price", "FloatProperty"),
                             Member("name", "StringProperty"), Member("progress", "FloatProperty"),
                             Member("goal", "FloatProperty", {{"_value", 1}}),
                             Member("count", "IntProperty")},
                            "wallet")}});
        canvas = &world.Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }

    DataModel& wallet() { return models.Get<DataModel>("Wallet.asset.json"); }
    template <class P = IntProperty> P& member(const std::string& id) {
        return models.Get<P>("Wallet.asset.json#" + id);
    }
    // An inactive object on the canvas (below `parent` when given), so fields can be set before
    // its components wake.
    engine::GameObject& Inactive(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = world.Create(name, (parent ? *parent : *canvas).transform());
        object.SetActive(false);
        return object;
    }

    ModelFixture models;
    engine::GameObject* canvas = nullptr;
};

} // namespace korvane::MVVM::test
