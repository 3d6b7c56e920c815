#include "engine/platform/ReplaceFile.h"

#include <fstream>
#include <system_error>

namespace engine {

ReplaceFileResult ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
    ReplaceFileResult result;
    result.temporary = file;
    result.temporary += ".writing";
    std::error_code ignored;
    {
        std::ofstream stream(result.temporary, std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), std::streamsize(bytes.size()));
        stream.flush();
        if (!stream) {
            stream.close();
            std::filesystem::remove(result.temporary, ignored);
            result.failure = ReplaceFileResult::Failure::Write;
            return result;
        }
    }
    std::error_code error;
    std::filesystem::rename(result.temporary, file, error);
    if (error) {
        std::filesystem::remove(result.temporary, ignored);
        result.failure = ReplaceFileResult::Failure::Rename;
        result.detail = error.message();
    }
    return result;
}

} // namespace engine
