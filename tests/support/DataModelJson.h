#pragma once
// The JSON of a data-model asset for tests that write content: members are sub-assets with
// user-defined GUIDs equal to their ids, so a test refers to them as "<file>#<id>".
//   std::ofstream(dir / "Run.asset.json") << engine::test::DataModelJson("run")
//       .Add("minSize", "FloatProperty", 1.0).Add("fail", "VoidEvent").ToJson().dump(2);
#include <nlohmann/json.hpp>

#include <string>

namespace engine::test {

class DataModelJson {
public:
    explicit DataModelJson(const std::string& guid) : _guid(guid) {}

    // A member of the type ("IntProperty", "VoidEvent", ...), with its starting value unless null.
    DataModelJson& Add(const std::string& id, const std::string& type,
                       nlohmann::json value = nullptr) {
        nlohmann::json member = {{"id", id}, {"type", type}, {"_guid", Guid(id)}};
        if (!value.is_null()) member["_value"] = std::move(value);
        _members.push_back("#" + id);
        _subAssets.push_back(std::move(member));
        return *this;
    }

    nlohmann::json ToJson() const {
        return {{"type", "DataModel"},
                {"_guid", Guid(_guid)},
                {"_members", _members},
                {"subAssets", _subAssets}};
    }

private:
    static nlohmann::json Guid(const std::string& id) {
        return {{"_userDefinedId", id}, {"_usingUserDefinedId", true}};
    }

    std::string _guid;
    nlohmann::json _members = nlohmann::json::array();
    nlohmann::json _subAssets = nlohmann::json::array();
};

} // namespace engine::test
