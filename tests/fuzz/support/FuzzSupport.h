#pragma once
// What every fuzz target shares: the input as bytes or text, a scratch folder of the process's
// own, a silent log, and the one way a target reports a broken property (an abort, which both
// libFuzzer and the replay record as a failure with the message).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace korvane::fuzz {

inline std::span<const std::byte> AsBytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const std::byte*>(data), size};
}
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder below the system's temporary folder for this process alone, made on first use and
// removed when the process ends normally. Nothing a target writes goes anywhere else.
const std::filesystem::path& ScratchFolder();

// Turns off console printing of the engine log: a target's inputs are mostly broken, and every
// logged fault would otherwise be printed for each of millions of runs.
void SilenceLog();

// Prints what broke and aborts.
[[noreturn]] void Fail(std::string_view what, std::string_view detail = {});

} // namespace korvane::fuzz
