#pragma once
// The C# side of the interop suite: compiles dotnet/*.cs with mcs (the two korvane libraries and
// the engine library under their own assembly names, then NrbfPeer.exe) and runs it with mono.
#include <filesystem>
#include <string>

namespace engine::nrbf::test {

struct ProcessResult {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

class MonoPeer {
public:
    // Builds into `buildDir` unless an up-to-date build is there. Several test processes may
    // start at once, so the build holds a lock file. Returns an empty string on success, else
    // what went wrong (a missing mcs or mono is an error: CI installs both).
    std::string Build(const std::filesystem::path& sourceDir,
                      const std::filesystem::path& buildDir);

    // mono NrbfPeer.exe write <case> <file>
    ProcessResult Write(const std::string& caseName, const std::filesystem::path& file) const;
    // mono NrbfPeer.exe read <file>; on success the output is the canonical line.
    ProcessResult Read(const std::filesystem::path& file) const;

private:
    std::filesystem::path _mono;
    std::filesystem::path _exe;
};

} // namespace engine::nrbf::test
