#pragma once
// A fresh deterministic run for one test: frames of exactly 1/60 s, fixed steps of 0.02 s, no
// window. Make objects with Create, step frames with Step, register scenes whose content a
// lambda makes with AddScene. Everything (objects, routines, hooks, the build list) is torn down
// when the World goes, so tests don't see each other. Use World directly or derive from WorldTest.
//
//   TEST_F(WorldTest, ...) {
//       auto& probe = world.Create<Probe>("Player");
//       world.Step(2);
//   }
#include "engine/loop/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

class World {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;
    static constexpr double kFixedStep = 0.02;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Runtime& runtime() { return *_runtime; }

    // n frames of kFrameTime each.
    void Step(int frames = 1);

    // A root object in the active scene (an empty "Untitled" scene is made on first use).
    GameObject& Create(std::string name = "Object");
    GameObject& Create(std::string name, Transform& parent);
    // A root object with one component of type T, made from args.
    template <class T, class... Args> T& Create(std::string name, Args&&... args) {
        return Create(std::move(name)).AddComponent<T>(std::forward<Args>(args)...);
    }

    // Adds path to the build list; loading it runs content (inside the scene's construction
    // scope) to make its objects.
    void AddScene(std::string path, std::function<void(Scene&)> content = {});

private:
    std::vector<std::string> _previousBuildList;
    std::vector<std::string> _buildList;
    std::map<std::string, std::function<void(Scene&)>> _content;
    std::unique_ptr<Runtime> _runtime;
};

class WorldTest : public ::testing::Test {
protected:
    World world;
};

} // namespace engine::test
