/*
 * Registers the data asset base class as a kind of engine::Object.
 */
#include "engine/assets/DataAsset.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::DataAsset, engine::Object, "DataAsset", "engine.DataAsset", "engine");
