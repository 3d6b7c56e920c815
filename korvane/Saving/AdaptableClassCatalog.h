#pragma once
// The registered adaptable classes as the save reader's class catalogue: a save may hold objects
// of every constructible type registered under AdaptableClass, found by full type name and the
// simple name of its library; any other class stays unknown to the reader.
#include "engine/nrbf/ClassCatalog.h"

namespace korvane::Saving {

class AdaptableClassCatalog final : public engine::nrbf::ClassCatalog {
public:
    static const AdaptableClassCatalog& Instance();

    // A registered class whose fields saves cannot store throws NotSupportedException naming it.
    const engine::nrbf::ClassDeclaration* Find(std::string_view library,
                                               std::string_view type) const override;
};

} // namespace korvane::Saving
