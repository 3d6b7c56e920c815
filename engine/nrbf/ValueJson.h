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
// Non-finite numbers are the strings "NaN", "Infinity" and "-Infinity".
#include "engine/nrbf/Value.h"

#include <nlohmann/json.hpp>

namespace engine::nrbf {

nlohmann::json ToJson(const Value& value);
// Throws FormatException naming the JSON path ("$[\"Entry[]\"][2].value") of what is wrong.
Value FromJson(const nlohmann::json& json);

} // namespace engine::nrbf
