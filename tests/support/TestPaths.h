#pragma once
// Paths the test suites read from: the project's own assets and a scratch folder per test.
// Also reads a file whole, for tests that compare files byte for byte.
#include <filesystem>
#include <string>

namespace engine::test {

std::filesystem::path SourceDir();
std::filesystem::path AssetsDir();
// A fresh empty folder below the system's temporary directory, named after the running test.
std::filesystem::path ScratchDir();
// The file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

} // namespace engine::test
