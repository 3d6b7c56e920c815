#include "tests/support/RunProcess.h"

#include "tests/support/TestPaths.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine::test {

namespace {
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}
} // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments) {
    auto scratch = std::filesystem::temp_directory_path() / ("korvane-process-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    std::string command = Quoted(program);
    for (const auto& argument : arguments) command += " " + Quoted(argument);
    command += " >" + Quoted((scratch / "out").string()) + " 2>" + Quoted((scratch / "err").string());
    int status = std::system(command.c_str());
    ProcessResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadAll(scratch / "out");
    result.errors = ReadAll(scratch / "err");
    std::filesystem::remove_all(scratch);
    return result;
}

} // namespace engine::test
