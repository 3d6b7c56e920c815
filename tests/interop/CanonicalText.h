#pragma once
// The canonical one-line form of a save's content that dotnet/NrbfPeer.cs prints for what
// BinaryFormatter reads; both sides must print it identically. Floats print as their bits and
// strings as UTF-16 units, so equal lines mean equal content, NaN and -0.0 included.
#include "engine/nrbf/Value.h"

#include <string>

namespace engine::nrbf::test {

std::string CanonicalText(const Value& value);

} // namespace engine::nrbf::test
