/*
 * Enters Coin, with the pool element class as its base, and Gem, a plain component, in the type
 * registry.
 */
#include "tests/korvane/Pooling/PoolTestElements.h"

#include "engine/reflect/TypeRegistry.h"

ENGINE_REGISTER_TYPE(pooltest::Coin, korvane::Pooling::PoolElementBehaviour, "PoolTestCoin",
                     "tests.PoolTestCoin", "tests");
ENGINE_REGISTER_TYPE(pooltest::Gem, engine::Component, "PoolTestGem", "tests.PoolTestGem", "tests");
