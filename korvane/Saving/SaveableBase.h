#pragma once
// One save file's worth of state: registered with the save system under its ID, loaded at start
// and written on every save. The file's content is one value of the save-file model.
#include "engine/assets/DataAsset.h"
#include "engine/nrbf/Value.h"
#include "korvane/Saving/SaveID.h"

#include <string>

namespace korvane::Saving {

class SaveSystem;

class SaveableBase : public engine::DataAsset {
public:
    virtual std::string ID() const { return _saveID.ToString(); }
    // Sets the owning save system and registers with it; false when the ID is taken.
    virtual bool Register(SaveSystem& saveSystem);
    // False when the save started from its defaults (no file, or one that could not be read).
    virtual bool Load() = 0;
    virtual void Save() = 0;
    // Puts the save into its default state.
    virtual void LoadDefault() = 0;
    virtual void SetLoadState(bool state) { SuccessfulyLoaded = state; }
    // Takes a loaded value of unknown type; a value of the wrong kind throws InvalidCastException.
    virtual void DeserializeWithoutType(const engine::nrbf::Value& file) = 0;
    virtual engine::nrbf::Value SerializeWithoutType() = 0;

    bool successfulyLoaded() const { return SuccessfulyLoaded; }
    SaveSystem* saveSystem() const { return _saveSystem; }
    void SetSaveID(SaveID id) { _saveID = std::move(id); }

    void Reflect(engine::Reflector& r) override { r.Field("_saveID", _saveID); }

protected:
    SaveID _saveID;
    bool SuccessfulyLoaded = false;

private:
    SaveSystem* _saveSystem = nullptr;
};

} // namespace korvane::Saving
