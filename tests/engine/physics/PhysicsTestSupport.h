/*
 * Gives tests ready-made boxes and a component that turns trigger callbacks into text. The
 * builders create an object in the given world, place it and return the component that tests
 * adjust next. A journal added to such an object collects its callbacks in order, so a test can
 * compare the whole sequence or count single entries.
 */
#pragma once
// Small pieces the physics tests share: a trigger journal and object builders.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

#include <string>
#include <vector>

namespace engine::test {

// Writes "enter Box", "stay Box", "exit Box" (the other collider's object) for every callback.
class TriggerJournal final : public Component {
public:
    std::vector<std::string> entries;

    void OnTriggerEnter(Collider& other) override {
        entries.push_back("enter " + other.gameObject().name());
    }
    void OnTriggerStay(Collider& other) override {
        entries.push_back("stay " + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        entries.push_back("exit " + other.gameObject().name());
    }

    int Count(const std::string& entry) const {
        int count = 0;
        for (const auto& e : entries) count += e == entry;
        return count;
    }
};

// Makes a cube with edge length `size`. With the default 0.5 it rests on ground at y = 0 with its
// centre at 0.25, the height many tests expect.
inline Rigidbody& MakeBox(World& world, const std::string& name, Vector3 position,
                          float size = 0.5f) {
    GameObject& object = world.Create(name);
    object.transform().SetPosition(position);
    object.AddComponent<BoxCollider>().SetSize(Vector3(size));
    return object.AddComponent<Rigidbody>();
}

// The box stays static because it gets no Rigidbody.
inline BoxCollider& MakeStaticBox(World& world, const std::string& name, Vector3 position,
                                  Vector3 size, bool trigger = false) {
    GameObject& object = world.Create(name);
    object.transform().SetPosition(position);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
}

} // namespace engine::test
