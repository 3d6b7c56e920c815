#pragma once
// A data asset that belongs to one scene handle (a passage, a typed property); stored as a
// sub-asset of the handle's file.
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"

namespace korvane::SceneManagement {

class SceneHandle;

class SceneHandleMember : public engine::DataAsset {
public:
    engine::Ref<SceneHandle> _handle;

    SceneHandle* Handle() const { return _handle.Get(); }

    void Reflect(engine::Reflector& r) override;
};

// A named entry or exit of a scene; its asset name is its label.
class SceneHandlePassage : public SceneHandleMember {
public:
    static constexpr const char* DEFAULT_NAME = "Entry";
    // A new passage owned by `handle`, named "Entry"; the caller's store or test keeps it alive.
    static std::unique_ptr<SceneHandlePassage> CreateDefault(SceneHandle& handle);
};

// The base of typed extra data attached to a scene.
class SceneHandleProperty : public SceneHandleMember {};

} // namespace korvane::SceneManagement
