/*
 * Gives every new save identity a fresh GUID, even when a chosen id is passed, and reflects both
 * with the type.
 */
#include "korvane/Saving/SaveID.h"

#include "engine/core/Guid.h"

namespace korvane::Saving {

SaveID::SaveID() : _GUID(NewGUID()) {}

SaveID::SaveID(std::string saveID) : _saveID(std::move(saveID)), _GUID(NewGUID()) {}

std::string SaveID::NewGUID() { return engine::NewGuidString(); }

void SaveID::Reflect(engine::Reflector& r) {
    r.Field("idType", idType);
    r.Field("_saveID", _saveID);
    r.Field("_GUID", _GUID);
}

} // namespace korvane::Saving
