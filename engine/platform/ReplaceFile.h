#pragma once
// Replaces a file's contents so that a failure at any point leaves the old file whole: the bytes
// go to a file beside it (its name + ".writing"), which is then renamed over it. The temporary
// file is removed again when either step fails.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct ReplaceFileResult {
    enum class Failure { None, Write, Rename };
    Failure failure = Failure::None;
    std::filesystem::path temporary;
    std::string detail; // the rename's error message

    explicit operator bool() const { return failure == Failure::None; }
};

ReplaceFileResult ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace engine
