#pragma once
// An editor-authored data object stored with the game's data (a settings asset, a data model, a
// level graph). The asset store owns every data asset for the whole run; others hold Ref<T>.
#include "engine/core/Object.h"

#include <string>

namespace engine {

class DataAsset : public Object {
public:
    // The identity the store knows the asset by: its file's GUID (sub-assets get one derived from
    // it) and its path below the assets folder ("settings/SubSystems.asset.json", with "#id" for a
    // sub-asset).
    const std::string& assetGuid() const { return _assetGuid; }
    const std::string& assetPath() const { return _assetPath; }

    // Called when the asset is loaded, after every asset of the same load has its fields and
    // references, in load order.
    virtual void OnEnable() {}
    // Called when the store unloads the asset (at the end of the run).
    virtual void OnDisable() {}

    void SetAssetIdentity(std::string guid, std::string path) {
        _assetGuid = std::move(guid);
        _assetPath = std::move(path);
    }

private:
    std::string _assetGuid;
    std::string _assetPath;
};

} // namespace engine
