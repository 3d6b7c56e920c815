#pragma once
// The adaptable class of the interop suite, declared like korvane.Saving.Runtime.InteropProfile in
// dotnet/SavingRuntime.cs (same library, same fields in the same order, same attributes).
#include "engine/nrbf/Value.h"
#include "korvane/Saving/AdaptableClass.h"

#include <cstdint>
#include <string>

namespace engine::nrbf::test {

class InteropProfile final : public korvane::Saving::AdaptableClass {
public:
    std::int32_t coins = 0;
    float volume = 0;
    std::string name;
    bool tutorialDone = false;
    std::int64_t played = 0;
    double ratio = 0;
    std::int32_t lives = 0; // AdaptedValue 3
    std::string title;      // from DefaultTitle()

    std::string DefaultTitle() const { return "Rookie"; }
    void Reflect(Reflector& r) override;
};

// The save value of an InteropProfile; `name` and `title` may be null, as C# strings may.
Value InteropProfileValue(std::int32_t coins, float volume, Value name, bool tutorialDone, std::int64_t played,
                          double ratio, std::int32_t lives, Value title);

} // namespace engine::nrbf::test
