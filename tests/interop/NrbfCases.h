#pragma once
// The save contents both sides of the interop suite build by name; dotnet/NrbfPeer.cs builds
// the same ones in C# (keep the two tables in step).
#include "engine/nrbf/Value.h"

#include <ostream>
#include <string>
#include <vector>

namespace engine::nrbf::test {

struct InteropCase {
    std::string name;
    Value content;
    // False where the C# objects share an instance (one string referenced twice); our tree of
    // values writes every occurrence as its own object, so only the content can match.
    bool sameBytes = true;
    friend void PrintTo(const InteropCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<InteropCase> InteropCases();

} // namespace engine::nrbf::test
