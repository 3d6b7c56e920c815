#pragma once
// Writes a Value as a save file in the [MS-NRBF] binary format, byte for byte as the standard
// formatter writes the same objects: one BinaryLibrary per library before its first use, class
// metadata once per class (later instances reuse it), object ids in the formatter's order,
// every string its own object (except the empty string: the runtime has one empty string
// instance, so every later "" is a reference to the first), referenced objects written breadth
// first after their holder, and null runs compressed.
#include "engine/nrbf/TypeNameBinder.h"
#include "engine/nrbf/Value.h"

#include <cstddef>
#include <vector>

namespace engine::nrbf {

struct WriteOptions {
    // Maps the codec's type names to the names stored; may be null. Must outlive the call.
    const TypeNameBinder* binder = nullptr;
};

// The root must be an object (a string, an array, a list, a vector or a class instance); a null or
// primitive root throws ArgumentException, and so do a string that is not UTF-8, a list whose
// capacity is below its size, a class member whose value does not fit its declared type and a tree
// nested deeper than kMaxValueDepth (checked before anything is written).
std::vector<std::byte> Write(const Value& root, const WriteOptions& options = {});

} // namespace engine::nrbf
