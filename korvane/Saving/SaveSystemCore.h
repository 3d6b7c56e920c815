#pragma once
// The file side of the save system: the one serializer (with its optional type-name binder),
// folder operations and the "SaveSystem: ..." log lines.
#include "engine/core/Log.h"
#include "engine/nrbf/TypeNameBinder.h"
#include "engine/nrbf/Value.h"
#include "korvane/Saving/SaveSettings.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace korvane::Saving {

class SaveSystemCore {
public:
    // Writes the value to a temporary file beside the target, flushes it and renames it over the
    // target, so a crash or a full disk never leaves a half-written save in place of a good one.
    // Throws IOException naming the file when it cannot be written.
    static void Serialize(SerializationType type, const std::filesystem::path& file,
                          const engine::nrbf::Value& value);
    // Reads the registered adaptable classes besides the fixed save types. Throws FormatException
    // for a damaged or foreign file and IOException for one that cannot be read.
    static engine::nrbf::Value Deserialize(SerializationType type, const std::filesystem::path& file);
    // nullptr removes the binder. The binder must outlive its use.
    static void SetSerializationBinder(const engine::nrbf::TypeNameBinder* binder);

    static std::string GenerateUniqueName();
    static void CreateFolder(const std::filesystem::path& path);
    static bool FolderExists(const std::filesystem::path& path);
    static void RenameFolder(const std::filesystem::path& path, const std::filesystem::path& newPath);
    // Copies the files directly inside from (not its folders) into to; an existing file fails.
    static void CopyFolderWithFiles(const std::filesystem::path& from, const std::filesystem::path& to);

    // Save IDs and folder names become file names: one that could leave the save folder (a path
    // separator, "..", an absolute path) throws ArgumentException naming it.
    static void CheckFileName(std::string_view name, const char* argumentName);
    static bool IsSafeFileName(std::string_view name);

    // "SaveSystem: <message>" at the given severity, without context object.
    static void Log(std::string_view message, engine::LogType logType);
};

} // namespace korvane::Saving
