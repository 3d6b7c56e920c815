#pragma once
// A save whose file holds one value of SaveType, kept in _file ("represents loaded data").
#include "engine/core/Exception.h"
#include "korvane/Saving/SaveableBase.h"

namespace korvane::Saving {

// Load and Save are defined in SaveableImpl.h (they need the whole save system); each SaveType is
// instantiated once, in the source file of the class that uses it.
template <class SaveType> class Saveable : public SaveableBase {
public:
    // Loads the file of the save's ID; without a file, or with one that cannot be read, the save
    // takes its defaults and answers false. A damaged file is kept aside as <file>.corrupt; one
    // that is not damaged but unreadable (SaveSystem::LoadFile) stays where it is.
    bool Load() override;
    void Save() override;

    virtual SaveType Serialize() { return _file; }
    virtual void Deserialize(const SaveType& saveFileData) { _file = saveFileData; }

    engine::nrbf::Value SerializeWithoutType() override { return engine::nrbf::Value(Serialize()); }
    void DeserializeWithoutType(const engine::nrbf::Value& file) override {
        Deserialize(file.IsNull() ? SaveType{} : file.As<SaveType>());
    }

protected:
    SaveType _file{};
};

} // namespace korvane::Saving
