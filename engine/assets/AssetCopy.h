#pragma once
// Copies a data asset at run time: a new object of the same registered type with every editor-set
// field copied and references left pointing where they pointed. Run-time fields start fresh and
// the copy belongs to the caller, not to the asset store (it has no asset path or GUID).
#include "engine/assets/DataAsset.h"

#include <memory>

namespace engine {

// Throws InvalidOperationException when the asset's type is not registered with a factory.
std::unique_ptr<DataAsset> CopyAsset(const DataAsset& original);

template <class T> std::unique_ptr<T> CopyAsset(const T& original) {
    std::unique_ptr<DataAsset> copy = CopyAsset(static_cast<const DataAsset&>(original));
    return std::unique_ptr<T>(static_cast<T*>(copy.release()));
}

} // namespace engine
