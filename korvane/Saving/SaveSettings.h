#pragma once
// The editor-set records of the save system: where files go, the save slots, and when the
// autosaver fires.
#include "engine/reflect/Reflector.h"
#include "korvane/Core/Optional.h"

#include <cstdint>
#include <string>

namespace korvane::Saving {

// The root of the save folders: the persistent data directory followed by "/saves/".
class SavePath {
public:
    static constexpr const char* SAVE_FOLDER = "/saves/";
    enum class PathType { PersistentDataPath = 0 };

    // Throws InvalidOperationException "Save path not found" for an unknown path type.
    std::string ToString() const;
    void Reflect(engine::Reflector& r) { r.Field("_type", _type); }

private:
    PathType _type = PathType::PersistentDataPath;
};

enum class SerializationType { Binary = 0 };

struct DirectorySettings {
    SavePath path;
    std::string extension = ".save";
    SerializationType serializationType = SerializationType::Binary;
    // In bytes. A larger file is not read (it is kept, and this run does not write over it), and
    // a save that would be larger is not written. Real saves are a few kilobytes; the limit only
    // stops a foreign or runaway file from costing seconds and gigabytes to decode.
    std::int64_t maxFileSize = 16 * 1024 * 1024;

    void Reflect(engine::Reflector& r) {
        r.Field("path", path);
        r.Field("extension", extension);
        r.Field("serializationType", serializationType);
        r.Field("maxFileSize", maxFileSize);
    }
};

// A save slot: a folder below the save root.
class SubFolder {
public:
    SubFolder() = default;
    explicit SubFolder(std::string name) : _name(name), _oldName(std::move(name)) {}

    const std::string& name() const { return _name; }
    std::string ToString() const { return _name; }
    void Reflect(engine::Reflector& r) {
        r.Field("_name", _name);
        r.Field("_oldName", _oldName);
    }

private:
    std::string _name;
    std::string _oldName; // for the editor, which renames the folder on disk
};

struct AutosavingSettings {
    // In seconds.
    Core::Optional<float> autosaveInterval{120.0f};
    bool onApplicationQuit = true;
    bool onApplicationLooseFocus = false;
    bool onApplicationPause = false;

    void Reflect(engine::Reflector& r) {
        r.Field("autosaveInterval", autosaveInterval);
        r.Field("onApplicationQuit", onApplicationQuit);
        r.Field("onApplicationLooseFocus", onApplicationLooseFocus);
        r.Field("onApplicationPause", onApplicationPause);
    }
};

} // namespace korvane::Saving
