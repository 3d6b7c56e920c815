/*
 * Pairs the name of each save with the value it decodes to, and supplies the steps from name to
 * bytes. A test takes a GoldenSave, passes its name to GoldenPath and the path to ReadBytes, then
 * compares the result with the content. The functions are inline and share no state.
 */
#pragma once
// The five save files a standard formatter wrote (golden/), with the content each one holds.
// Header-only so that the interop suite can use the same table.
#include "engine/nrbf/Value.h"
#include "tests/support/TestPaths.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace engine::nrbf::test {

struct GoldenSave {
    std::string name; // file name without ".save"
    Value content;
    friend void PrintTo(const GoldenSave& save, std::ostream* out) { *out << save.name; }
};

inline std::vector<GoldenSave> GoldenSaves() {
    // Works for a single digit only: eleven zeros plus the digit make the twelve characters of the
    // last group.
    auto member = [](int n) { return "0d3b5f0a-1111-4a2b-8c3d-00000000000" + std::to_string(n); };
    // The C++ type of each literal picks the stored type, so 2.5f and 0.1 are different kinds of
    // number. Order counts too, since the content is also written and compared byte by byte.
    return {
        {"empty", EntryArray{}},
        {"static_container", EntryArray{{"coins", 42},
                                        {"playerName", "Zo\u00eb"},
                                        {"volume", 0.75f},
                                        {"tutorialDone", true},
                                        {"negative", -7}}},
        {"data_model",
         EntryArray{{"6f1c2a8e-2b7d-4c1e-9a55-0c3f1e2d4b6a",
                     MemberSaveArray{MemberSave{member(1), 150}, MemberSave{member(2), "abc"},
                                     MemberSave{member(3), 2.5f},
                                     MemberSave{member(4), std::int64_t{1234567890123}},
                                     MemberSave{member(5), 0.1}, MemberSave{member(6), false},
                                     MemberSave{member(7), nullptr}}}}},
        {"data_model_lists", EntryArray{{"b0000000-0000-4000-8000-000000000001",
                                         MemberSaveArray{MemberSave{"ints", IntList{3, 1, 2}},
                                                         MemberSave{"names", StringList{"x", "y"}},
                                                         MemberSave{"flags", BoolList{true, false}},
                                                         MemberSave{"empty", IntList{}}}}}},
        {"save_package", EntryArray{{"Wallet", EntryArray{{"coins", 5}, {"gems", 9}}},
                                    {"Settings", EntryArray{{"music", true}}}}},
    };
}

inline std::filesystem::path GoldenPath(const std::string& name) {
    return engine::test::SourceDir() / "tests" / "engine" / "nrbf" / "golden" / (name + ".save");
}

inline std::vector<std::byte> ReadBytes(const std::filesystem::path& path) {
    // Binary mode stops Windows from translating line endings. A file that fails to open yields no
    // characters, so the result is empty and no exception is thrown.
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<char> chars((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
    return bytes;
}

} // namespace engine::nrbf::test
