/*
 * Turns the JSON of one data asset file into a main asset and its sub-assets, held in a
 * LoadedAssets until Commit hands them to the store. Load works in two phases: it first creates,
 * names and registers the assets with the references, then reads their fields, so all objects of
 * the file exist before any field is read. A fault throws an AssetException, and the assets made
 * so far are freed by the pointers that own them.
 */
#include "engine/assets/DataAssetFile.h"

#include "engine/core/Exception.h"
#include "engine/core/Guid.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

using nlohmann::json;

class LoadedAssets final : public LoadedFile {
public:
    std::vector<std::unique_ptr<DataAsset>> assets;
    // Moves ownership to the store, main asset first and sub-assets in file order. Only null
    // pointers remain here, so this may run once.
    void Commit(AssetStore& store) override {
        for (auto& asset : assets) store.Adopt(std::move(asset));
    }
};

// Tests that the type is known, is a data asset and is concrete before the factory runs. The name
// passed in only serves the messages.
std::unique_ptr<DataAsset> CreateAsset(const std::string& file, const json& node,
                                       const std::string& objectName) {
    if (!node.is_object())
        throw AssetException(file, objectName, "",
                             "expected an object, found " + DescribeJson(node));
    std::string typeName = StringKey(file, objectName, node, "type", "");
    if (typeName.empty()) throw AssetException(file, objectName, "type", "the asset has no type");
    const TypeInfo* type = TypeRegistry::FindByName(typeName);
    if (!type) throw AssetException(file, objectName, "type", "unknown type \"" + typeName + "\"");
    if (!type->IsA(typeid(DataAsset)))
        throw AssetException(file, objectName, "type",
                             "\"" + typeName + "\" is not a data asset type");
    if (type->IsAbstract())
        throw AssetException(file, objectName, "type", "\"" + typeName + "\" is abstract");
    auto created = type->factory();
    return std::unique_ptr<DataAsset>(dynamic_cast<DataAsset*>(created.release()));
}

// Load and CreateAsset read these keys themselves; JsonReader gets the set so that it does not
// take them for fields.
const std::set<std::string, std::less<>> kReservedKeys = {"type", "guid", "name", "id",
                                                          "subAssets"};

} // namespace

std::unique_ptr<LoadedFile> DataAssetFile::Load(const std::string& file, const json& content,
                                                AssetReferences& references) {
    auto loaded = std::make_unique<LoadedAssets>();
    // "settings/SubSystems.asset.json" becomes "SubSystems": cut after the last slash, then
    // shortened by the 11 characters of the suffix. Without a slash, npos + 1 wraps to 0 and the
    // whole name is kept.
    std::string stem = file.substr(file.find_last_of('/') + 1);
    stem = stem.substr(0, stem.size() - Suffix().size());

    // Content that is not an object has no keys to read, so the stem stands in as the name in the
    // error CreateAsset then throws.
    std::string name = content.is_object() ? StringKey(file, stem, content, "name", stem) : stem;
    auto main = CreateAsset(file, content, name);
    std::string guid = StringKey(file, name, content, "guid", "");
    if (!guid.empty() && !IsGuidString(guid))
        throw AssetException(file, name, "guid", "\"" + guid + "\" is not a GUID");
    main->SetName(name);
    main->SetAssetIdentity(guid, file);
    references.AddAsset(guid, file, *main);

    struct Part {
        DataAsset* asset;
        const json* node;
    };
    // The plain pointer stays valid when the unique_ptr moves into loaded, because the asset
    // itself does not move.
    std::vector<Part> parts{{main.get(), &content}};
    loaded->assets.push_back(std::move(main));

    if (auto subAssets = content.find("subAssets"); subAssets != content.end()) {
        if (!subAssets->is_array())
            throw AssetException(file, name, "subAssets",
                                 "expected an array, found " + DescribeJson(*subAssets));
        for (std::size_t i = 0; i < subAssets->size(); ++i) {
            const json& node = (*subAssets)[i];
            // Messages name a sub-asset by its index until its id is known, then by the id, and by
            // its name once that is read.
            std::string where = "subAssets[" + std::to_string(i) + "]";
            std::string id = node.is_object() ? StringKey(file, where, node, "id", "") : "";
            if (id.empty()) throw AssetException(file, where, "id", "a sub-asset needs an id");
            std::string subName = StringKey(file, id, node, "name", id);
            auto sub = CreateAsset(file, node, subName);
            std::string subGuid = StringKey(file, subName, node, "guid", "");
            if (!subGuid.empty() && !IsGuidString(subGuid))
                throw AssetException(file, subName, "guid", "\"" + subGuid + "\" is not a GUID");
            sub->SetName(subName);
            // The id "save" gives a path such as "settings/SubSystems.asset.json#save".
            sub->SetAssetIdentity(subGuid, file + "#" + id);
            references.AddLocal(file, id, *sub);
            references.AddAsset(subGuid, file + "#" + id, *sub);
            parts.push_back({sub.get(), &node});
            loaded->assets.push_back(std::move(sub));
        }
    }

    for (const Part& part : parts) {
        JsonReadContext context = references.ContextFor(file, part.asset->name());
        JsonReader(*part.node, context).Read(*part.asset, kReservedKeys);
    }
    return loaded;
}

} // namespace engine
