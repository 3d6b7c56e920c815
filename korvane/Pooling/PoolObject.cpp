/*
 * Builds the error messages that pool assets share: a missing template and a use before Init()
 * both name the asset through Describe(), so the message leads to the asset concerned. The
 * untemplated base is registered here too, and concrete pool assets name it as their base.
 */
#include "korvane/Pooling/PoolObject.h"

#include "engine/core/Exception.h"

namespace korvane::Pooling {

std::string PoolObject<>::Describe() const {
    if (assetPath().empty()) return name();
    return assetPath() + " (" + name() + ")";
}

void PoolObject<>::ThrowTemplateMissing() const {
    throw engine::NullReferenceException("Pool element template is null in the pool asset " +
                                         Describe() + ": set its _elementTemplate.");
}

void PoolObject<>::ThrowNotInitialised() const {
    throw engine::InvalidOperationException(
        "The pool asset " + Describe() +
        " has no pool: pools are built at start-up for the pool assets that the containers of "
        "the Pooling settings list.");
}

} // namespace korvane::Pooling

ENGINE_REGISTER_TYPE(korvane::Pooling::PoolObject<>, engine::DataAsset, "PoolObject",
                     "korvane.Pooling.Runtime.PoolObject", "korvane.Pooling.Runtime");
