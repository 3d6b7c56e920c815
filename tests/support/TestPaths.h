#pragma once
// Paths the test suites read from: the project's own assets and a scratch folder per test.
#include <filesystem>
#include <string>

namespace engine::test {

std::filesystem::path SourceDir();
std::filesystem::path AssetsDir();
// A fresh empty folder below the system's temporary directory, named after the running test.
std::filesystem::path ScratchDir();

} // namespace engine::test
