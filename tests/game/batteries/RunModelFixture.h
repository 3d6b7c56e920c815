#pragma once
// A data model with the run's count events and size properties, loaded from a scratch folder the
// way content loads, and a journal of the events it hears ("change", "long", "fail", "end").
#include "engine/assets/AssetStore.h"
#include "game/batteries/BatteryCountManager.h"
#include "korvane/MVVM/DataModelEvent.h"
#include "korvane/MVVM/DataModelProperty.h"
#include "tests/support/DataModelJson.h"
#include "tests/support/TestPaths.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace game::test {

class RunModelFixture {
public:
    static constexpr const char* FILE = "Run.asset.json";
    // Event ids as the journal writes them.
    static constexpr const char* EVENTS[] = {"change", "long", "fail", "end"};

    engine::AssetStore store;
    std::vector<std::string> heard;

    // The model: the four events, minSize 1, maxSize 3, startCount 0.
    static nlohmann::json ModelJson() {
        engine::test::DataModelJson model("run");
        for (const char* id : EVENTS) model.Add(id, "VoidEvent");
        model.Add("minSize", "FloatProperty", 1.0);
        model.Add("maxSize", "FloatProperty", 3.0);
        model.Add("startCount", "IntProperty", 0);
        return model.ToJson();
    }

    RunModelFixture() {
        const auto dir = engine::test::ScratchDir() / "model";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / FILE) << ModelJson().dump(2);
        store.LoadAll(dir);
        for (const char* id : EVENTS)
            Event(id).Invoked().Add([this, id] { heard.emplace_back(id); });
    }

    korvane::MVVM::DataModelEvent<>& Event(const std::string& id) {
        return *store.Find<korvane::MVVM::DataModelEvent<>>(std::string(FILE) + "#" + id);
    }
    template <class T> korvane::MVVM::DataModelProperty<T>& Property(const std::string& id) {
        return *store.Find<korvane::MVVM::DataModelProperty<T>>(std::string(FILE) + "#" + id);
    }

    // Points the manager's four events at this model.
    void Wire(BatteryCountManager& manager) {
        manager._onBatteriesCountChange = korvane::MVVM::Event<>(&Event("change"));
        manager._onBatteriesCountChangeLong = korvane::MVVM::Event<>(&Event("long"));
        manager._onFailReached = korvane::MVVM::Event<>(&Event("fail"));
        manager._winScreenWithoutChest = korvane::MVVM::Event<>(&Event("end"));
    }
};

} // namespace game::test
