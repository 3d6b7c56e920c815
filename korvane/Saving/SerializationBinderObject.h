#pragma once
// A data asset that supplies the type-name binder for reading and writing save files.
#include "engine/assets/DataAsset.h"
#include "engine/nrbf/TypeNameBinder.h"

namespace korvane::Saving {

class SerializationBinderObject : public engine::DataAsset {
public:
    virtual const engine::nrbf::TypeNameBinder& Binder() const = 0;
};

} // namespace korvane::Saving
