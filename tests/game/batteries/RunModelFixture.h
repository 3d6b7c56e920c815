#pragma once
// A data model with the run's count events and size properties, loaded from a scratch folder the
// way content loads, and a journal of the events it hears ("change", "long", "fail", "end").
#include "engine/assets/AssetStore.h"
#include "game/batteries/BatteryCountManager.h"
#include "korvane/MVVM/DataModelEvent.h"
#include "korvane/MVVM/DataModelProperty.h"
#include "tests/support/TestPaths.h"

#include <nlohmann/json.hpp>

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

    // minSize 1, maxSize 3, startCount 0 unless the test changes them.
    RunModelFixture() {
        nlohmann::json members = nlohmann::json::array();
        nlohmann::json subAssets = nlohmann::json::array();
        auto add = [&](const std::string& id, const std::string& type, nlohmann::json value) {
            nlohmann::json member = {
                {"id", id},
                {"type", type},
                {"_guid", {{"_userDefinedId", id}, {"_usingUserDefinedId", true}}}};
            if (!value.is_null()) member["_value"] = value;
            members.push_back("#" + id);
            subAssets.push_back(member);
        };
        for (const char* id : EVENTS) add(id, "VoidEvent", nullptr);
        add("minSize", "FloatProperty", 1.0);
        add("maxSize", "FloatProperty", 3.0);
        add("startCount", "IntProperty", 0);
        const nlohmann::json model = {
            {"type", "DataModel"},
            {"_guid", {{"_userDefinedId", "run"}, {"_usingUserDefinedId", true}}},
            {"_members", members},
            {"subAssets", subAssets}};
        const auto dir = engine::test::ScratchDir() / "model";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / FILE) << model.dump(2);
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
