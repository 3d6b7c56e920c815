#pragma once
// A pool asset of particle effects that go back to the pool by themselves when they finish.
#include "korvane/Pooling/PoolObject.h"
#include "korvane/Pooling/PoolableParticle.h"

namespace korvane::Pooling {

class ParticlePoolObject final : public PoolObject<PoolableParticle> {};

} // namespace korvane::Pooling
