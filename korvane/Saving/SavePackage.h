#pragma once
// Bundles nested saves into one file, each stored under its own ID. The nested saves are
// registered with the save system by their IDs, but only the package is loaded and saved.
#include "korvane/Saving/AdaptableSave.h"

#include <vector>

namespace korvane::Saving {

class SavePackage : public AdaptableSave {
public:
    const std::vector<engine::Ref<SaveableBase>>& SubSaves() const { return _subSaves; }

    // Registers the package, then every nested save even after one failed; true if all did.
    bool Register(SaveSystem& saveSystem) override;
    void SetLoadState(bool state) override;
    void LoadDefault() override;
    engine::nrbf::EntryArray Serialize() override;
    // A nested save whose key the file lacks starts from its defaults.
    void Deserialize(const engine::nrbf::EntryArray& entries) override;

    void Reflect(engine::Reflector& r) override {
        AdaptableSave::Reflect(r);
        r.Field("_subSaves", _subSaves);
    }

    std::vector<engine::Ref<SaveableBase>> _subSaves;
};

} // namespace korvane::Saving
