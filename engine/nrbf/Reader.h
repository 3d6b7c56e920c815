#pragma once
// Reads a save file written in the [MS-NRBF] binary format into a Value. Accepts every way a
// standard formatter may encode the save types (record order, forward and repeated references,
// null runs, typed and untyped class records, every array record) and rejects anything else.
// An object of a catalogue class keeps the members its class declares, in stored order, each
// converted to the declared type (widening numbers); members the class does not declare are
// skipped, so files of an older or newer version of the class still load.
#include "engine/nrbf/ClassCatalog.h"
#include "engine/nrbf/TypeNameBinder.h"
#include "engine/nrbf/Value.h"

#include <cstddef>
#include <span>

namespace engine::nrbf {

struct ReadOptions {
    // Maps stored type names before they are resolved; may be null. Must outlive the call.
    const TypeNameBinder* binder = nullptr;
    // The serialisable classes a value may be an object of; may be null (then only the fixed save
    // types are read). Must outlive the call.
    const ClassCatalog* classes = nullptr;
    // How deep records may nest inside records, and values inside values.
    int maxDepth = kMaxValueDepth;
};

// Throws FormatException for damaged or foreign data; the message names the problem, the byte
// offset and, for a type the save system does not know, the type and library. A hostile file
// cannot make the reader allocate more than the data can back: every stored length is checked
// against what is left, and the decoded tree (which repeated references and null runs can
// enlarge) may not grow past 32 times the data plus 1 MiB.
Value Read(std::span<const std::byte> data, const ReadOptions& options = {});

} // namespace engine::nrbf
