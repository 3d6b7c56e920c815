#pragma once
// The frame every scene-file command runs in: a run with the content of assetsDir loaded, the
// scene opened for editing, the edit applied, and only what changed written back.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class SceneFileEditor;
} // namespace engine

namespace tool {

// Changes the opened scene and returns the lines to report.
using SceneEdit = std::function<std::vector<std::string>(engine::SceneFileEditor&)>;

// Prints the edit's lines (and that nothing changed, when the file stays as it was); returns the
// exit code: 0 done, 1 a file could not be read or written, 2 broken content or a wrong argument
// (the message goes to standard error).
int RunSceneEdit(const std::string& assetsDir, const std::string& scenePath, const SceneEdit& edit);

} // namespace tool
