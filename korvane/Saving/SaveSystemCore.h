#pragma once
// The file side of the save system: the one serializer (with its optional type-name binder),
// folder operations and the "SaveSystem: ..." log lines.
#include "engine/core/Log.h"
#include "engine/nrbf/TypeNameBinder.h"
#include "engine/nrbf/Value.h"
#include "engine/platform/ReplaceFile.h"
#include "korvane/Saving/SaveSettings.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::Saving {

class SaveSystemCore {
public:
    // Writes the value to a temporary file beside the target, syncs it and renames it over the
    // target (engine::ReplaceFile), so a crash, a power cut or a full disk never leaves a
    // half-written save in place of a good one. Throws IOException naming the file and the reason
    // when it cannot be written or would be larger than maxBytes (the next run could not read it
    // back). Answers the replacement: its folderSynced is false (and its detail says why) when
    // the new file is in place but its folder could not be synced.
    static engine::ReplaceFileResult Serialize(SerializationType type,
                                               const std::filesystem::path& file,
                                               const engine::nrbf::Value& value,
                                               std::uint64_t maxBytes);
    // Reads the registered adaptable classes besides the fixed save types. Throws FormatException
    // for a damaged or foreign file, and IOException naming the file and the reason for one that
    // cannot be read (an I/O error, or more than maxBytes, checked before reading it).
    static engine::nrbf::Value
    Deserialize(SerializationType type, const std::filesystem::path& file, std::uint64_t maxBytes);
    // Removes the temporaries a stopped run left behind in the folder (files named
    // "<anything><extension>.writing"); the saves themselves are never touched. Answers the
    // removed files.
    static std::vector<std::filesystem::path>
    RemoveUnfinishedWrites(const std::filesystem::path& folder, std::string_view extension);
    // nullptr removes the binder. The binder must outlive its use.
    static void SetSerializationBinder(const engine::nrbf::TypeNameBinder* binder);

    static std::string GenerateUniqueName();
    // Through the file layer; throws IOException naming the folder and the reason.
    static void CreateFolder(const std::filesystem::path& path);
    static bool FolderExists(const std::filesystem::path& path);
    static void RenameFolder(const std::filesystem::path& path,
                             const std::filesystem::path& newPath);
    // Copies the files directly inside from (not its folders) into to; an existing file fails.
    static void CopyFolderWithFiles(const std::filesystem::path& from,
                                    const std::filesystem::path& to);

    // The longest save ID or folder name, in bytes: the usual file-name limit of 255 less room
    // for the suffixes saving appends (".writing", ".corrupt.<n>"). A save ID's extension counts
    // against it too.
    static constexpr std::size_t MAX_NAME_BYTES = 255 - 16;

    // Save IDs and folder names become file names: one that could leave the save folder (a path
    // separator, "..", an absolute path) or is longer than MAX_NAME_BYTES with suffixBytes added
    // throws ArgumentException naming it.
    static void CheckFileName(std::string_view name, const char* argumentName,
                              std::size_t suffixBytes = 0);
    static bool IsSafeFileName(std::string_view name, std::size_t suffixBytes = 0);

    // "SaveSystem: <message>" at the given severity, without context object.
    static void Log(std::string_view message, engine::LogType logType);
};

} // namespace korvane::Saving
