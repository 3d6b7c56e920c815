// Registers the pool assets whose headers hold no code of their own.
#include "korvane/KorvaneRegistration.h"
#include "korvane/Pooling/ComponentPoolObject.h"
#include "korvane/Pooling/ParticlePoolObject.h"

KORVANE_REGISTER_TYPE(korvane::Pooling::ComponentPoolObject, korvane::Pooling::PoolObject<>,
                      Pooling);
KORVANE_REGISTER_TYPE(korvane::Pooling::ParticlePoolObject, korvane::Pooling::PoolObject<>,
                      Pooling);
