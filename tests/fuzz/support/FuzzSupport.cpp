/*
 * Backs the fuzz targets' shared helpers with a folder held in a function-local static, whose
 * destructor runs at normal exit but not after the abort in Fail.
 */
#include "tests/fuzz/support/FuzzSupport.h"

#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace korvane::fuzz {

namespace {

struct Scratch {
    std::filesystem::path folder;
    Scratch() {
        folder =
            std::filesystem::temp_directory_path() / ("korvane-fuzz-" + std::to_string(::getpid()));
        // An aborted run leaves its folder behind and process ids are reused, so old content may
        // be here.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~Scratch() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

} // namespace

const std::filesystem::path& ScratchFolder() {
    static Scratch scratch;
    return scratch.folder;
}

void SilenceLog() { engine::Log::SetConsoleEnabled(false); }

void Fail(std::string_view what, std::string_view detail) {
    // A string_view need not end in a null, so the lengths are passed.
    std::fprintf(stderr, "FUZZ PROPERTY BROKEN: %.*s%s%.*s\n", int(what.size()), what.data(),
                 detail.empty() ? "" : ": ", int(detail.size()), detail.data());
    std::abort();
}

} // namespace korvane::fuzz
