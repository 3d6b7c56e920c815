#pragma once
// The identity of a save, which is also its file name: a designer-chosen id or a generated GUID.
#include "engine/reflect/Reflector.h"

#include <string>

namespace korvane::Saving {

class SaveID {
public:
    // Numeric values are stored in data.
    enum class IDType { GUID = 0, SaveID = 1 };

    IDType idType = IDType::SaveID;

    // A designer-chosen id, with a fresh GUID kept aside.
    SaveID();
    explicit SaveID(std::string saveID);

    static std::string NewGUID();
    void GenerateGUID() { _GUID = NewGUID(); }

    // _GUID when the type is GUID, _saveID otherwise.
    std::string ToString() const { return idType == IDType::GUID ? _GUID : _saveID; }

    void Reflect(engine::Reflector& r);

private:
    std::string _saveID;
    std::string _GUID;
};

} // namespace korvane::Saving
