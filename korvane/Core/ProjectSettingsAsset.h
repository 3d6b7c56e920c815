#pragma once
// Settings assets: one data asset per area of the framework. Each settings type T derives from
// ProjectSettingsAsset<T>; loading an asset of type T stores it as T's single instance, which
// T::Get() returns anywhere without a lookup. Every settings asset is loaded before the first
// start-up hook runs.
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace korvane::Core {

template <class T = void> class ProjectSettingsAsset;

// The common base of all settings assets.
template <> class ProjectSettingsAsset<void> : public engine::DataAsset {
public:
    static constexpr bool LOG = false;
    // Writes nothing while LOG is false.
    static void Log(std::string_view message);

protected:
    // Prepares derived data after registration; empty by default.
    virtual void OnLoad() {}
};

template <class T> class ProjectSettingsAsset : public ProjectSettingsAsset<void> {
public:
    // The registered asset of type T; nullptr until one has been loaded.
    static T* Get() { return instance.Get(); }

    void OnEnable() override {
        Log("Assigning instance for " + name());
        // A later asset of the same type replaces an earlier one without a check.
        instance = engine::Ref<T>(static_cast<T*>(this));
        OnLoad();
    }

private:
    static inline engine::Ref<T> instance;
};

} // namespace korvane::Core
