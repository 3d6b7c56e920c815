/*
 * Registers the self-returning base under PoolElementBehaviour, for concrete effects to name.
 */
#include "korvane/Pooling/SelfReturningElement.h"

#include "korvane/KorvaneRegistration.h"

KORVANE_REGISTER_TYPE(korvane::Pooling::SelfReturningElement,
                      korvane::Pooling::PoolElementBehaviour, Pooling);
