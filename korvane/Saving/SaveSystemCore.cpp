#include "korvane/Saving/SaveSystemCore.h"

#include "engine/core/Exception.h"
#include "engine/core/Guid.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "engine/platform/ReplaceFile.h"
#include "korvane/Saving/AdaptableClassCatalog.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace korvane::Saving {

namespace {
const engine::nrbf::TypeNameBinder* binder = nullptr;

void CheckType(SerializationType type) {
    if (type != SerializationType::Binary) throw engine::InvalidOperationException("Invalid serialization type");
}
} // namespace

void SaveSystemCore::Serialize(SerializationType type, const std::filesystem::path& file,
                               const engine::nrbf::Value& value) {
    CheckType(type);
    std::vector<std::byte> bytes = engine::nrbf::Write(value, {binder});
    const engine::ReplaceFileResult replaced =
        engine::ReplaceFile(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (replaced.failure == engine::ReplaceFileResult::Failure::Write)
        throw engine::IOException("The save file " + file.string() + " could not be written.");
    if (!replaced)
        throw engine::IOException("The save file " + file.string() + " could not be replaced: " + replaced.detail);
}

engine::nrbf::Value SaveSystemCore::Deserialize(SerializationType type, const std::filesystem::path& file) {
    CheckType(type);
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw engine::IOException("The save file " + file.string() + " could not be opened.");
    std::vector<char> raw((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) throw engine::IOException("The save file " + file.string() + " could not be read.");
    auto bytes = std::as_bytes(std::span<const char>(raw.data(), raw.size()));
    engine::nrbf::ReadOptions options;
    options.binder = binder;
    options.classes = &AdaptableClassCatalog::Instance();
    return engine::nrbf::Read(bytes, options);
}

void SaveSystemCore::SetSerializationBinder(const engine::nrbf::TypeNameBinder* newBinder) { binder = newBinder; }

std::string SaveSystemCore::GenerateUniqueName() { return engine::NewGuidString(); }

void SaveSystemCore::CreateFolder(const std::filesystem::path& path) { std::filesystem::create_directories(path); }

bool SaveSystemCore::FolderExists(const std::filesystem::path& path) { return std::filesystem::is_directory(path); }

void SaveSystemCore::RenameFolder(const std::filesystem::path& path, const std::filesystem::path& newPath) {
    std::filesystem::rename(path, newPath);
}

void SaveSystemCore::CopyFolderWithFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                       std::filesystem::copy_options::none);
}

bool SaveSystemCore::IsSafeFileName(std::string_view name) {
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos && name != ".." &&
           name != "." && name.find('\0') == std::string_view::npos;
}

void SaveSystemCore::CheckFileName(std::string_view name, const char* argumentName) {
    if (!IsSafeFileName(name))
        throw engine::ArgumentException("\"" + std::string(name) + "\" cannot name a save: it would leave the save folder.",
                                        argumentName);
}

void SaveSystemCore::Log(std::string_view message, engine::LogType logType) {
    engine::Log::Write(logType, fmt::format("{0}: {1}", "SaveSystem", message));
}

} // namespace korvane::Saving
