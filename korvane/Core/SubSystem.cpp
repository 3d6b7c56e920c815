/*
 * Registers the abstract SubSystem type with engine::DataAsset as its base.
 */
#include "korvane/Core/SubSystem.h"

#include "korvane/KorvaneRegistration.h"

KORVANE_REGISTER_TYPE(korvane::Core::SubSystem, engine::DataAsset, Core);
