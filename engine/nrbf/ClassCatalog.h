#pragma once
// The serialisable classes, beyond the fixed save types, that a reader may build: a save value
// can be an object of such a class. Whoever reads saves supplies the catalogue (the save system
// lists its registered adaptable classes); a class it does not declare is rejected by name.
#include "engine/nrbf/TypeNameBinder.h"
#include "engine/nrbf/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

struct ClassField {
    std::string name;
    FieldType type = FieldType::Object;
};

// What a class looks like in a save: its name as files store it and its fields in declaration
// order (the order a writer stores them in).
struct ClassDeclaration {
    TypeName name;
    std::vector<ClassField> fields;
};

class ClassCatalog {
public:
    virtual ~ClassCatalog() = default;
    // The class a file names (after the binder), or nullptr when saves may not hold it. Libraries
    // should match on their simple name (SimpleLibraryName), as the known types do. The
    // declaration must stay valid until the read returns.
    virtual const ClassDeclaration* Find(std::string_view library, std::string_view type) const = 0;
};

} // namespace engine::nrbf
