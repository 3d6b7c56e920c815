#pragma once
// The physics state of one run, attached to its Runtime: the Bullet world, the rigid bodies and
// colliders in it, the layer matrix and the trigger pairs. It steps in the frame loop's
// PhysicsSimulation stage (transforms moved by code are pushed into the bodies first, the bodies'
// new poses written back after) and sends trigger callbacks in the PhysicsTriggers stage.
// Components register themselves; game code reaches the world through Physics-like calls here.
#include "engine/loop/Runtime.h"
#include "engine/math/Types.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/TriggerTracker.h"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class ConfigurableJoint;
class GameObject;
class Rigidbody;

class PhysicsWorld final : public RuntimeExtension {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    // The current run's (made on first use); throws InvalidOperationException with no run.
    static PhysicsWorld& Current();
    static PhysicsWorld* CurrentOrNull();
    void Shutdown() override;

    Vector3 gravity() const;
    void SetGravity(Vector3 gravity);
    // The matrix starts from the active PhysicsSettings and is read again when they change.
    const CollisionMatrix& matrix() const { return _matrix; }
    // Throws ArgumentOutOfRangeException for a layer outside 0..31.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const { return !_matrix.Collides(a, b); }

    // One step of the given seconds: push moved transforms, simulate, write poses back. The frame
    // loop calls it with the fixed step time.
    void Simulate(float seconds);
    // Collects the trigger pairs of the last step and sends their callbacks.
    void DispatchTriggers();

    // Bodies resting on static ground are solved in closed form; off, Bullet's iterative solver
    // takes every body (for comparing the two).
    void SetSolveRestingDirectly(bool direct);
    // How many bodies the last step solved in closed form.
    int restingBodyCount() const;

    btDiscreteDynamicsWorld& bullet() { return *_world; }
    std::size_t bodyCount() const { return _bodies.size(); }

    // Called by the components: rebuilds what the world holds for the object from its enabled
    // rigid body and colliders.
    void Refresh(GameObject& object);
    // Takes the component's collision objects out of the world (exits sent for a collider).
    void Remove(Collider& collider);
    void Remove(Rigidbody& body);
    void Add(ConfigurableJoint& joint);
    void Remove(ConfigurableJoint& joint);
    bool IsShutDown() const { return _shutDown; }
    // A collider's geometry changed: swaps the shape (a standalone collider keeps its object,
    // and the bodies touching it are woken) or rebuilds the object's body.
    void ShapeChanged(Collider& collider);

private:
    struct Bullet;

    template <class T> static void SwapRemove(std::vector<T*>& list, T& item);
    void ReadSettings();
    void RebuildAllPairs();
    // Out of Bullet, without rebuilding anything.
    void TakeOut(Rigidbody& body);
    void TakeOut(Collider& collider);
    void AddStandalone(Collider& collider, Rigidbody* body, Vector3 scale);
    void BuildBody(Rigidbody& body, Vector3 scale);
    void PushPoses();
    void PullPoses();
    void SyncJoints(float seconds);

    Runtime& _runtime;
    std::unique_ptr<Bullet> _bullet;
    btDiscreteDynamicsWorld* _world = nullptr;
    CollisionMatrix _matrix;
    std::uint64_t _settingsRevision = ~std::uint64_t(0);
    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _standalone;
    std::vector<ConfigurableJoint*> _joints;
    std::vector<Ref<ConfigurableJoint>> _broken;
    std::vector<Ref<GameObject>> _refreshQueue;
    TriggerTracker _triggers;
    bool _shutDown = false;
};

} // namespace engine
