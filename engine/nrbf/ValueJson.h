#pragma once
// The JSON form of save content, for designers who inspect and edit saves. Every value names its
// kind, and lists keep their capacity and version, so a file turned into JSON and back is written
// with the same bytes:
//   null, true, "text", {"Int32": 5}, {"Int64": 5}, {"Single": 0.75}, {"Double": 0.1},
//   {"Entry[]": [{"key": "coins", "value": {"Int32": 5}}]},
//   {"MemberSave[]": [{"guid": "...", "data": null}, null]},
//   {"List<Int32>": {"items": [3, 1], "capacity": 4, "version": 2}} (also Boolean and String),
//   {"Vector3": [x, y, z]}, {"Vector3Int": [x, y, z]}, {"Quaternion": [x, y, z, w]},
//   {"Class": {"type": "game.Profile", "library": "game, Version=...", "members":
//              [{"name": "coins", "type": "Int32", "value": {"Int32": 5}}]}}.
// Every float and double keeps its exact bits: finite numbers are written with as many digits as
// it takes (-0.0 included), infinities are "Infinity" and "-Infinity", and a NaN shows its bits in
// hex, "NaN(0xFFC00000)" for a Single and "NaN(0xFFF8000000000000)" for a Double (sign and
// payload matter to a byte-exact file). A plain "NaN" is read as the NaN the standard formatter
// writes, the two patterns above.
#include "engine/nrbf/Value.h"

#include <nlohmann/json.hpp>

namespace engine::nrbf {

nlohmann::json ToJson(const Value& value);
// Throws FormatException naming the JSON path ("$[\"Entry[]\"][2].value") of what is wrong, also
// for values nested deeper than kMaxValueDepth (which the writer and the reader refuse).
Value FromJson(const nlohmann::json& json);

} // namespace engine::nrbf
