#pragma once
// A readable one-line form of a decoded save, for logs, test failures and save viewers:
// Entry[{"coins": 42}, {"volume": 0.75f}], MemberSave[{"guid": 12L}, null],
// List<Int32>(capacity 4, version 3)[3, 1, 2], Vector3(1, 2, 3), game.Profile{coins: 5}. Numbers
// print in their shortest exact form with a kind suffix (f for Single, L for Int64); strings are
// quoted with JSON escapes.
#include "engine/nrbf/Value.h"

#include <iosfwd>
#include <string>

namespace engine::nrbf {

std::string ToText(const Value& value);
std::ostream& operator<<(std::ostream& out, const Value& value);

} // namespace engine::nrbf
