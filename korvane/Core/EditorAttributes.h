#pragma once
// Attributes that the editor's settings and create-asset windows read. They are kept as plain
// data on the registered types; nothing reads them at run time.
#include <string>

namespace korvane::Core {

// Marks a settings type: name is the title of its page.
struct ProjectSettingsAttribute {
    std::string name;
    bool HideInEditor = false;

    explicit ProjectSettingsAttribute(std::string pageName) : name(std::move(pageName)) {}
};

// Marks a data-asset type for the create-asset window: the menu folder and the default file name.
struct CreateAssetWindowAttribute {
    std::string Path;
    std::string FileName;

    CreateAssetWindowAttribute() = default;
    explicit CreateAssetWindowAttribute(std::string path) : Path(std::move(path)) {}
    CreateAssetWindowAttribute(std::string path, std::string fileName)
        : Path(std::move(path)), FileName(std::move(fileName)) {}
};

} // namespace korvane::Core
