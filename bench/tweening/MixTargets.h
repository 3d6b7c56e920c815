#pragma once
// What the tweens of the mix write into, one set per tween index, shared by ours and tweeny so
// that both pay for the same writes: a float per tween, and transforms and materials that
// a number of tweens share (a level has thousands of objects, not one for every tween).
#include "engine/render/Material.h"
#include "engine/render/PropertySet.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace bench::tweening {

// Objects made for the benchmarks; the tweens of index i write to object i % objects.
inline constexpr std::size_t kMaxObjects = 64000;

class MixTargets {
public:
    explicit MixTargets(std::size_t count) : values(count, 0.f), sinks(count, 0.f) {}
    // Makes the objects (after the run exists), in order, as a level makes its objects when it
    // loads.
    void Make() {
        for (std::size_t i = 0; i < kMaxObjects; ++i) {
            _transforms.push_back(
                &engine::GameObject::Create("Target " + std::to_string(i)).transform());
            _materials.push_back(std::make_unique<engine::Material>());
        }
    }

    std::size_t Count() const { return values.size(); }
    // How many objects the tweens share (at most kMaxObjects).
    void SetObjects(std::size_t objects) { _objects = objects; }
    engine::Transform& TransformAt(std::size_t index) { return *_transforms[index % _objects]; }
    engine::Material& MaterialAt(std::size_t index) { return *_materials[index % _objects]; }
    static int ColorId() {
        static const int id = engine::PropertyToID("_Color");
        return id;
    }

    std::vector<float> values;
    // What the update callbacks add the progress to.
    std::vector<float> sinks;
    long completed = 0;

private:
    std::size_t _objects = kMaxObjects;
    std::vector<engine::Transform*> _transforms;
    std::vector<std::unique_ptr<engine::Material>> _materials;
};

} // namespace bench::tweening
