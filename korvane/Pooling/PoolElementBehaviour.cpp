/*
 * Registers the pooled-element base under engine::Component, so derived registrations can name it.
 */
#include "korvane/Pooling/PoolElementBehaviour.h"

#include "korvane/KorvaneRegistration.h"

KORVANE_REGISTER_TYPE(korvane::Pooling::PoolElementBehaviour, engine::Component, Pooling);
