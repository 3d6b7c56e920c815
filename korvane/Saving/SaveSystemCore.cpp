/*
 * Turns save values into files and back, and holds the folder operations and name checks around
 * them. Serialize encodes in memory, checks the size and hands the bytes to engine::ReplaceFile;
 * Deserialize checks the size on disk, reads the bytes and decodes them. Both use the binder last
 * given to SetSerializationBinder, which is not owned and is null by default, so it has to be set
 * before the first save or load that depends on it. The file methods do not check names
 * themselves: CheckFileName or IsSafeFileName has to run before a name becomes part of a path.
 */
#include "korvane/Saving/SaveSystemCore.h"

#include "engine/core/Exception.h"
#include "engine/core/Guid.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "engine/platform/FileLayer.h"
#include "engine/platform/ReplaceFile.h"
#include "korvane/Saving/AdaptableClassCatalog.h"

#include <fmt/format.h>

#include <algorithm>

namespace korvane::Saving {

namespace {
const engine::nrbf::TypeNameBinder* binder = nullptr;

// Where the size limit comes from, so the message tells what to change.
constexpr const char* MAX_FILE_SIZE_SETTING =
    "the limit set by the save system's _directorySettings.maxFileSize";

// Only the whole name is compared with the dot forms, so "a..b" passes while ".." fails. A NUL is
// refused because C file APIs end the path there: "a\0b" would name the file "a".
bool StaysInFolder(std::string_view name) {
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name != ".." && name != "." && name.find('\0') == std::string_view::npos;
}

void CheckType(SerializationType type) {
    if (type != SerializationType::Binary)
        throw engine::InvalidOperationException("Invalid serialization type");
}
} // namespace

engine::ReplaceFileResult SaveSystemCore::Serialize(SerializationType type,
                                                    const std::filesystem::path& file,
                                                    const engine::nrbf::Value& value,
                                                    std::uint64_t maxBytes) {
    CheckType(type);
    // Encoding finishes before the target file is touched, so a value that fails to encode leaves
    // the previous save as it was.
    std::vector<std::byte> bytes = engine::nrbf::Write(value, {binder});
    // Deserialize refuses sizes by the same strict comparison, so a file of exactly maxBytes can
    // be both written and read.
    if (bytes.size() > maxBytes)
        throw engine::IOException(
            fmt::format("The save file {0} is not written: it would be {1} bytes, more than "
                        "{2} ({3}), and could not be read back.",
                        file.string(), bytes.size(), maxBytes, MAX_FILE_SIZE_SETTING));
    engine::ReplaceFileResult replaced =
        engine::ReplaceFile(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (replaced.failure == engine::ReplaceFileResult::Failure::Write)
        throw engine::IOException("The save file " + file.string() +
                                  " could not be written: " + replaced.detail);
    // Catches the failures other than Write. A result whose only problem is an unsynced folder is
    // returned instead, so the caller has to look at folderSynced.
    if (!replaced)
        throw engine::IOException("The save file " + file.string() +
                                  " could not be replaced: " + replaced.detail);
    return replaced;
}

engine::nrbf::Value SaveSystemCore::Deserialize(SerializationType type,
                                                const std::filesystem::path& file,
                                                std::uint64_t maxBytes) {
    CheckType(type);
    engine::FileLayer& files = engine::FileLayer::Current();
    // Saveable::Load leaves a file in place on IOException but sets it aside as corrupt on other
    // engine exceptions, so a failed read has to be reported with this type.
    auto unreadable = [&file](std::error_code error) {
        return engine::IOException("The save file " + file.string() +
                                   " could not be read: " + error.message());
    };
    std::uintmax_t size = 0;
    if (std::error_code error = files.Size(file, size)) throw unreadable(error);
    // Checked before reading, so a huge file costs neither the time nor the memory to decode it.
    if (size > maxBytes)
        throw engine::IOException(
            fmt::format("The save file {0} is {1} bytes, more than {2} ({3}).", file.string(), size,
                        maxBytes, MAX_FILE_SIZE_SETTING));
    std::vector<std::byte> bytes;
    bytes.reserve(std::size_t(size));
    if (std::error_code error = files.Read(file, bytes)) throw unreadable(error);
    engine::nrbf::ReadOptions options;
    options.binder = binder;
    options.classes = &AdaptableClassCatalog::Instance();
    return engine::nrbf::Read(bytes, options);
}

std::vector<std::filesystem::path>
SaveSystemCore::RemoveUnfinishedWrites(const std::filesystem::path& folder,
                                       std::string_view extension) {
    const std::string suffix = std::string(extension) + engine::ReplaceFileResult::TEMPORARY_SUFFIX;
    std::vector<std::filesystem::path> removed;
    std::error_code error;
    // A folder that cannot be opened sets error and gives an empty range, so a missing folder
    // answers an empty list instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // For the extension ".sav" the suffix is ".sav.writing", 12 characters: "a.sav.writing"
        // matches with 13, while a file called just ".sav.writing" is skipped because nothing
        // stands before the suffix.
        if (name.size() <= suffix.size() || !name.ends_with(suffix) ||
            !entry.is_regular_file(error))
            continue;
        if (!engine::FileLayer::Current().Remove(entry.path())) removed.push_back(entry.path());
    }
    return removed;
}

void SaveSystemCore::SetSerializationBinder(const engine::nrbf::TypeNameBinder* newBinder) {
    binder = newBinder;
}

std::string SaveSystemCore::GenerateUniqueName() { return engine::NewGuidString(); }

void SaveSystemCore::CreateFolder(const std::filesystem::path& path) {
    if (std::error_code error = engine::FileLayer::Current().MakeFolders(path))
        throw engine::IOException("The save folder " + path.string() +
                                  " could not be made: " + error.message());
}

bool SaveSystemCore::FolderExists(const std::filesystem::path& path) {
    return std::filesystem::is_directory(path);
}

void SaveSystemCore::RenameFolder(const std::filesystem::path& path,
                                  const std::filesystem::path& newPath) {
    std::filesystem::rename(path, newPath);
}

void SaveSystemCore::CopyFolderWithFiles(const std::filesystem::path& from,
                                         const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    // Not all or nothing: copy_options::none throws at the first name that already exists in the
    // target, and the files copied before it stay there.
    for (const auto& entry : std::filesystem::directory_iterator(from))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                       std::filesystem::copy_options::none);
}

bool SaveSystemCore::IsSafeFileName(std::string_view name, std::size_t suffixBytes) {
    return StaysInFolder(name) && name.size() + suffixBytes <= MAX_NAME_BYTES;
}

void SaveSystemCore::CheckFileName(std::string_view name, const char* argumentName,
                                   std::size_t suffixBytes) {
    if (!StaysInFolder(name))
        throw engine::ArgumentException(
            "\"" + std::string(name) + "\" cannot name a save: it would leave the save folder.",
            argumentName);
    // With MAX_NAME_BYTES at 239 and a 4-byte suffix, 235 bytes pass and 236 throw. The std::min
    // in the message keeps the unsigned subtraction from wrapping when the suffix alone exceeds
    // the limit; the message then reports 0.
    if (name.size() + suffixBytes > MAX_NAME_BYTES)
        throw engine::ArgumentException(
            fmt::format("\"{0}\" cannot name a save: it is {1} bytes long, and a save's "
                        "name may have at most {2} bytes{3}.",
                        name, name.size(), MAX_NAME_BYTES - std::min(suffixBytes, MAX_NAME_BYTES),
                        suffixBytes ? " besides its extension" : ""),
            argumentName);
}

void SaveSystemCore::Log(std::string_view message, engine::LogType logType) {
    engine::Log::Write(logType, fmt::format("{0}: {1}", "SaveSystem", message));
}

} // namespace korvane::Saving
