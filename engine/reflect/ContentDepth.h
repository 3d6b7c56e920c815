#pragma once
// How deep content may nest. The readers of content recurse once per level, so a generated or
// damaged file nested thousands of levels deep would exhaust the stack; past this limit it is an
// AssetException instead. The one limit counts three things:
//   - levels of JSON arrays and objects in a content file (a scene object takes two: its node
//     and its "children" array, so one scene file holds about 125 levels of objects);
//   - levels of fields and list elements read into one object;
//   - levels of objects in a built tree, where a template instance's objects count from where it
//     is placed.
// Hand-written content stays far below it.

namespace engine {

inline constexpr int kMaxContentDepth = 256;

} // namespace engine
