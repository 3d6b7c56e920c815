#pragma once
// The fingerprint of a model's member list (GUIDs and asset names in list order), which tells
// when classes generated from a model are out of date. Stable across runs and machines.
#include <cstdint>
#include <string>

namespace korvane::MVVM {

class DataModel;

struct Hash128 {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    // 32 lower-case hexadecimal digits.
    std::string ToString() const;
    friend bool operator==(const Hash128&, const Hash128&) = default;
};

class MVVMHashUtility {
public:
    // An empty entry of the list is logged as an error and adds nothing.
    static Hash128 ScriptGenerationSensitiveHash(const DataModel& model);
};

} // namespace korvane::MVVM
