#pragma once
// The ".asset.json" file kind: one data asset with optional sub-assets.
//   { "type": "SubSystemsProjectSettings", "guid": "…", "name": "SubSystems", <fields>,
//     "subAssets": [ { "id": "save", "type": "SaveSystem", <fields> } ] }
// "guid" and "name" are optional (the name defaults to the file name, a sub-asset's to its id).
#include "engine/assets/AssetStore.h"

namespace engine {

class DataAssetFile final : public AssetFileKind {
public:
    std::string_view Suffix() const override { return ".asset.json"; }
    std::unique_ptr<LoadedFile> Load(const std::string& file, const nlohmann::json& content,
                                     AssetReferences& references) override;
};

} // namespace engine
