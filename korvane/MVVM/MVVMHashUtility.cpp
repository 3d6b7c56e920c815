/*
 * Condenses the GUIDs and names of a model's members into one 128-bit value. Members are fed in
 * list order, so reordering or renaming them changes the input, while their values and types play
 * no part.
 */
#include "korvane/MVVM/MVVMHashUtility.h"

#include "engine/core/Log.h"
#include "korvane/MVVM/DataModel.h"

#include <fmt/format.h>

#include <string_view>

namespace korvane::MVVM {

namespace {

// 128-bit FNV-1a. Each appended string ends with a 0 byte, so ("ab", "c") and ("a", "bc") differ.
class Fnv128 {
public:
    void Append(std::string_view text) {
        for (unsigned char byte : text) Mix(byte);
        Mix(0);
    }
    Hash128 Result() const {
        return {static_cast<std::uint64_t>(_state >> 64), static_cast<std::uint64_t>(_state)};
    }

private:
    using u128 = unsigned __int128;
    // Built from two 64-bit halves because the language has no 128-bit literals.
    static constexpr u128 kPrime =
        (static_cast<u128>(0x0000000001000000ull) << 64) | 0x000000000000013Bull;
    static constexpr u128 kOffset =
        (static_cast<u128>(0x6c62272e07bb0142ull) << 64) | 0x62b821756295c58dull;
    void Mix(unsigned char byte) {
        // FNV-1a mixes the byte in before multiplying; swapping the steps would give different
        // hashes. The unsigned product wraps modulo 2^128.
        _state ^= byte;
        _state *= kPrime;
    }
    u128 _state = kOffset;
};

} // namespace

// Zero padding keeps the text at 32 digits, so high 1, low 0x23 cannot read like high 0x12, low 3.
std::string Hash128::ToString() const { return fmt::format("{:016x}{:016x}", high, low); }

Hash128 MVVMHashUtility::ScriptGenerationSensitiveHash(const DataModel& model) {
    Fnv128 hash;
    const auto& members = model.Members();
    for (std::size_t i = 0; i < members.size(); ++i) {
        const DataModelMember* member = members[i].Get();
        if (!member) {
            engine::Log::Error(
                fmt::format("Member on index {0} is missing in model {1}", i, model.ToString()),
                &model);
            // An empty slot adds nothing, so the hash equals that of the list without it.
            continue;
        }
        hash.Append(member->GUID());
        hash.Append(member->name());
    }
    return hash.Result();
}

} // namespace korvane::MVVM
