#pragma once
// The stress level's content folder for a given object count, made once per process by
// make-stress-content.sh (which needs the bench build's korvane-tool) in the temporary folder.
#include <filesystem>

namespace bench {

// Throws std::runtime_error when the script fails.
const std::filesystem::path& StressContent(int objects);

} // namespace bench
