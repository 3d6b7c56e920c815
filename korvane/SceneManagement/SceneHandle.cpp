/*
 * Creates default passages and tells the reflector and type registry about scene handles and their
 * members.
 */
#include "korvane/SceneManagement/SceneHandle.h"

#include "korvane/KorvaneRegistration.h"

namespace korvane::SceneManagement {

void SceneHandleMember::Reflect(engine::Reflector& r) { r.Field("_handle", _handle); }

// Sets only the link from the passage to the handle. The handle's own _passages list is left
// alone, so a caller that wants the passage listed there adds it.
std::unique_ptr<SceneHandlePassage> SceneHandlePassage::CreateDefault(SceneHandle& handle) {
    auto passage = std::make_unique<SceneHandlePassage>();
    passage->_handle = engine::Ref<SceneHandle>(handle);
    passage->SetName(DEFAULT_NAME);
    return passage;
}

void SceneHandle::Reflect(engine::Reflector& r) {
    r.Field("_guid", _guid);
    r.Field("_buildPath", _buildPath);
    // The string is the name the reflector knows the field by, so its spelling has to stay in step
    // with the data that uses it.
    r.Field("_buildHasRefernece", _buildHasRefernece);
    r.Field("_passages", _passages);
    r.Field("_properties", _properties);
    r.Field("_environment", _environment);
}

} // namespace korvane::SceneManagement

KORVANE_REGISTER_TYPE(korvane::SceneManagement::SceneHandle, engine::DataAsset, SceneManagement);
KORVANE_REGISTER_TYPE(korvane::SceneManagement::SceneHandleMember, engine::DataAsset,
                      SceneManagement);
KORVANE_REGISTER_TYPE(korvane::SceneManagement::SceneHandlePassage,
                      korvane::SceneManagement::SceneHandleMember, SceneManagement);
KORVANE_REGISTER_TYPE(korvane::SceneManagement::SceneHandleProperty,
                      korvane::SceneManagement::SceneHandleMember, SceneManagement);
