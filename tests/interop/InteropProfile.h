#pragma once
// The adaptable class of the interop suite, declared like korvane.Saving.Runtime.InteropProfile in
// dotnet/SavingRuntime.cs (same library, same fields in the same order, same attributes).
#include "engine/nrbf/Value.h"
#include "tests/support/SaveProfile.h"

#include <cstdint>

namespace engine::nrbf::test {

class InteropProfile final : public engine::test::SaveProfile {};

// The save value of an InteropProfile; `name` and `title` may be null, as C# strings may.
Value InteropProfileValue(std::int32_t coins, float volume, Value name, bool tutorialDone,
                          std::int64_t played, double ratio, std::int32_t lives, Value title);

} // namespace engine::nrbf::test
