#pragma once
// Names a scene of the build without a raw string: its build path, a stable GUID, its passages
// (the entries and exits the level graph joins) and an optional environment scene.
#include "korvane/Core/GUIDField.h"
#include "korvane/SceneManagement/SceneHandleMember.h"

#include <span>
#include <string>
#include <vector>

namespace korvane::SceneManagement {

class SceneHandle : public engine::DataAsset {
public:
    Core::GUIDField _guid = Core::GUIDField::Default();
    std::string _buildPath;
    bool _buildHasRefernece = false;
    std::vector<engine::Ref<SceneHandlePassage>> _passages;
    std::vector<engine::Ref<SceneHandleProperty>> _properties;
    engine::Ref<SceneHandle> _environment;

    std::string GUID() const { return _guid.ToString(); }
    const std::string& Path() const { return _buildPath; }
    bool HasReference() const { return _buildHasRefernece; }
    std::span<const engine::Ref<SceneHandlePassage>> Passages() const { return _passages; }
    SceneHandle* Environment() const { return _environment.Get(); }

    // The first property that is a T; nullptr (and false) when none is.
    template <class T> bool TryGetProperty(T*& property) const {
        property = nullptr;
        for (const auto& entry : _properties)
            if (auto* typed = dynamic_cast<T*>(entry.Get())) {
                property = typed;
                return true;
            }
        return false;
    }
    // Every property that is a T, in list order; the list is always replaced, possibly empty.
    template <class T> bool TryGetProperties(std::vector<T*>& properties) const {
        properties.clear();
        for (const auto& entry : _properties)
            if (auto* typed = dynamic_cast<T*>(entry.Get())) properties.push_back(typed);
        return !properties.empty();
    }

    void Reflect(engine::Reflector& r) override;
};

} // namespace korvane::SceneManagement
