#pragma once
// Where pools park their instances: every pool parent hangs under one scene object, "pools_v2",
// made on first use and kept across scene loads (made again in a run that has none), so parked
// instances survive a level change.
#include <string>

namespace engine {
class Transform;
}

namespace korvane::Pooling {

class PoolParentProvider {
public:
    static constexpr const char* BASE_PARENT_NAME = "pools_v2";

    // The transform of "pools_v2".
    static engine::Transform& BaseParent();
    // A new object "<poolItemName>_pool" under BaseParent(); every call makes another one.
    static engine::Transform& GetParent(const std::string& poolItemName);
    // Moves an existing transform under BaseParent().
    static void RegisterParent(engine::Transform& parent);
};

} // namespace korvane::Pooling
