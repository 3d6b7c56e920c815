/*
 * Supplies tests with data models: it writes JSON files to a scratch folder, loads them into the
 * fixture's store, and builds the JSON of models and their members.
 */
#include "tests/korvane/MVVM/ModelFixture.h"

#include "tests/support/TestPaths.h"

#include <fstream>

namespace korvane::MVVM::test {

using nlohmann::json;

void ModelFixture::LoadSample() { store.LoadAll(engine::test::AssetsDir() / "models"); }

void ModelFixture::Load(const std::map<std::string, json>& files) {
    const auto dir = engine::test::ScratchDir();
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before LoadAll reads the folder.
    for (const auto& [name, content] : files) std::ofstream(dir / name) << content.dump(2);
    store.LoadAll(dir);
}

json Member(const std::string& id, const std::string& type, json fields) {
    json member = {{"id", id},
                   {"type", type},
                   {"_guid", {{"_userDefinedId", id}, {"_usingUserDefinedId", true}}}};
    // Copied last, so a field with the same key replaces the default set above.
    for (auto& [key, value] : fields.items()) member[key] = value;
    return member;
}

json Model(const std::vector<json>& members, const std::string& modelId) {
    json model = {{"type", "DataModel"},
                  {"_guid", {{"_userDefinedId", modelId}, {"_usingUserDefinedId", true}}},
                  {"_members", json::array()},
                  {"subAssets", json::array()}};
    for (const json& member : members) {
        // A null member keeps its place in _members as null but adds no sub-asset. Others are
        // listed by reference, such as "#coins".
        model["_members"].push_back(member.is_null() ? json(nullptr)
                                                     : json("#" + member["id"].get<std::string>()));
        if (!member.is_null()) model["subAssets"].push_back(member);
    }
    return model;
}

} // namespace korvane::MVVM::test
