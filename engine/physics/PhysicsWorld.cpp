/*
 * Mirrors scene colliders and rigid bodies into a Bullet world and steps it. In the simulation
 * stage, changed settings are reread, moved transforms are pushed to Bullet, joints are synced,
 * the world is stepped and the resulting poses are written back; trigger events are dispatched in
 * a stage of their own. Solid colliders on an object with a rigid body become parts of that body,
 * while the rest are standalone objects. Each list item stores its own index, and flags on the
 * components tell whether Bullet currently holds them, so these must change together.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/loop/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/DiscreteWorld.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PlanarContactAlgorithm.h"
#include "engine/physics/RestingContactSolver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <typeinfo>

namespace engine {

using detail::FromBullet;
using detail::PhysicsHandle;
using detail::ToBullet;

namespace {

// Null when the collision object has no user pointer set.
const PhysicsHandle* HandleOf(const btBroadphaseProxy* proxy) {
    return static_cast<const PhysicsHandle*>(
        static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

// Decides which pairs exist at all: different objects, a rigid body on one side, layers the
// matrix lets collide, and something that moves or a trigger (static against kinematic needs
// no contacts).
struct LayerFilter final : btOverlapFilterCallback {
    // Points at the world's own matrix, so edits are seen at once, but only for pairs the
    // broadphase asks about afterwards.
    const CollisionMatrix* matrix = nullptr;

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        const PhysicsHandle* a = HandleOf(proxy0);
        const PhysicsHandle* b = HandleOf(proxy1);
        if (!a || !b) return true;
        if (a->object == b->object) return false;
        if (!a->hasBody && !b->hasBody) return false;
        // A kinematic body over a trigger passes this line; the same body over a static collider
        // stops here.
        if (!a->dynamic && !b->dynamic && !a->trigger && !b->trigger) return false;
        return matrix->Collides(a->layer, b->layer);
    }
};

// Drops the collision algorithms of one proxy's pairs (they were made for its old shape) and
// wakes what it touched: a sleeping body would not notice its support changed. A planar contact
// algorithm follows a new triangle mesh by itself, so a mesh replaced by a mesh keeps those.
struct CleanAndWake final : btOverlapCallback {
    btBroadphaseProxy* proxy;
    btOverlappingPairCache* cache;
    btDispatcher* dispatcher;
    bool meshToMesh;

    bool processOverlap(btBroadphasePair& pair) override {
        // Returning true would make the pair cache delete the pair, so every path returns false.
        if (pair.m_pProxy0 != proxy && pair.m_pProxy1 != proxy) return false;
        btBroadphaseProxy* other = pair.m_pProxy0 == proxy ? pair.m_pProxy1 : pair.m_pProxy0;
        static_cast<btCollisionObject*>(other->m_clientObject)->activate(true);
        if (meshToMesh && pair.m_algorithm &&
            typeid(*pair.m_algorithm) == typeid(detail::PlanarContactAlgorithm))
            return false;
        // Frees the algorithm but keeps the pair, so the dispatcher makes a new one that suits the
        // new shape.
        cache->cleanOverlappingPair(pair, dispatcher);
        return false;
    }
};

// Bullet tests a pair while either object is awake, and static colliders stay awake: a body
// asleep on a static collider would be tested against it every step, to no effect (neither
// moves). Triggers are not static, so they still see the bodies asleep inside them.
struct Dispatcher final : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override {
        if ((body0->isStaticObject() && !body1->isActive()) ||
            (body1->isStaticObject() && !body0->isActive()))
            return false;
        return btCollisionDispatcher::needsCollision(body0, body1);
    }
};

// Needed before the configuration is constructed, since Bullet sizes the pool's blocks at that
// moment.
btDefaultCollisionConstructionInfo CollisionConstruction() {
    btDefaultCollisionConstructionInfo info;
    // The pool's blocks must hold the largest algorithm, ours included.
    info.m_customCollisionAlgorithmMaxElementSize = int(sizeof(detail::PlanarContactAlgorithm));
    return info;
}

} // namespace

// Removes in constant time by moving the last item into the gap: taking B out of [A, B, C] leaves
// [A, C], with C's index now 1. The item must be in the list at its _listIndex. The order changes,
// so don't call it while looping over the same list.
template <class T> void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
    const std::size_t index = item._listIndex;
    list[index] = list.back();
    list[index]->_listIndex = index;
    list.pop_back();
}

namespace {

// Bullet's damping is the fraction of velocity lost per second; a drag coefficient d slows as
// v' = -d v, which loses 1 - e^-d per second.
float DampingOf(float drag) { return drag <= 0 ? 0.0f : 1.0f - std::exp(-drag); }

// The centre is scaled, then rotated, then moved: position (10,0,0), no rotation, centre (0,1,0)
// and scale (2,2,2) give (10,2,0). The scale itself is left out of the pose because the shape is
// built with it.
btTransform PoseOf(const Transform& transform, Vector3 center, Vector3 scale) {
    const Quaternion rotation = transform.rotation();
    return ToBullet(transform.position() + rotation * (center * scale), rotation);
}

} // namespace

// The order of members matters: the world holds pointers to the four parts declared above it, so
// it must be built after them and destroyed before them.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration{CollisionConstruction()};
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    detail::RestingContactSolver solver;
    detail::DiscreteWorld world{&dispatcher, &broadphase, &solver, &configuration};
    LayerFilter filter;
    detail::PlanarContactAlgorithm::CreateFunc boxOnMesh;
    detail::PlanarContactAlgorithm::CreateFunc meshUnderBox;

    Bullet() {
        // Bullet looks up an algorithm by the two shape types in order, so each order needs its
        // own function; the flag marks the one that gets the mesh first.
        meshUnderBox.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE,
                                               &boxOnMesh);
        dispatcher.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                               &meshUnderBox);
    }
};

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : _runtime(runtime), _bullet(std::make_unique<Bullet>()) {
    _world = &_bullet->world;
    _bullet->filter.matrix = &_matrix;
    _world->getPairCache()->setOverlapFilterCallback(&_bullet->filter);
    // Static and trigger objects get their boxes updated when they move (PushPoses).
    _world->setForceUpdateAllAabbs(false);
    // The solver stops iterating once its corrections are this small (summed squares, in
    // (m/s)²): bodies at rest converge in a pass or two, moving stacks still get every pass.
    _world->getSolverInfo().m_leastSquaresResidualThreshold = 1e-5f;
    // Needs _world to be set. Both object lists are still empty, so no body is touched yet.
    ReadSettings();
    runtime.loop().Hook(FrameStage::PhysicsSimulation).Add([this] {
        Simulate(Time::fixedDeltaTime());
    });
    runtime.loop().Hook(FrameStage::PhysicsTriggers).Add([this] { DispatchTriggers(); });
}

PhysicsWorld::~PhysicsWorld() { Shutdown(); }

PhysicsWorld& PhysicsWorld::Current() { return Runtime::Current().Extension<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::CurrentOrNull() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? runtime->ExtensionOrNull<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Shutdown() {
    if (_shutDown) return;
    // Set first, so that calls coming in from here on leave Bullet alone. A second Shutdown
    // returns above.
    _shutDown = true;
    _triggers.Clear();
    // Constraints refer to Bullet bodies, so they go before the bodies are taken out.
    for (ConfigurableJoint* joint : _joints) joint->Drop(*this);
    _joints.clear();
    // The scene objects outlive the world's shutdown: take everything out of Bullet now so that
    // their destructors find nothing to remove.
    for (Rigidbody* body : _bodies) {
        _world->removeRigidBody(body->_body.get());
        body->_bodyAdded = false;
    }
    for (Collider* collider : _standalone) {
        _world->removeCollisionObject(collider->_object.get());
        collider->_objectAdded = false;
    }
    _bodies.clear();
    _standalone.clear();
    _refreshQueue.clear();
}

Vector3 PhysicsWorld::gravity() const { return FromBullet(_world->getGravity()); }

void PhysicsWorld::SetGravity(Vector3 gravity) {
    _world->setGravity(ToBullet(gravity));
    // Bullet passes a new gravity only to bodies that are awake. This loop reaches the sleeping
    // ones too and wakes them, or they would stay at rest under the old pull.
    for (Rigidbody* body : _bodies) {
        if (body->_useGravity) body->_body->setGravity(ToBullet(gravity));
        body->_body->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Comparing with a copy spares the costly rebuild when the pair already had this setting. The
    // change lasts until the settings revision moves, when ReadSettings puts the asset's matrix in
    // its place.
    const CollisionMatrix before = _matrix;
    _matrix.SetIgnored(a, b, ignore);
    if (!(before == _matrix)) RebuildAllPairs();
}

void PhysicsWorld::ReadSettings() {
    _settingsRevision = PhysicsSettings::Revision();
    const PhysicsSettings* settings = PhysicsSettings::Active();
    const CollisionMatrix matrix = settings ? settings->matrix() : CollisionMatrix();
    SetGravity(settings ? settings->gravity : Vector3(0.0f, -9.81f, 0.0f));
    if (!(matrix == _matrix)) {
        _matrix = matrix;
        RebuildAllPairs();
    }
}

void PhysicsWorld::RebuildAllPairs() {
    // Re-adding every object makes the broadphase ask the filter about every pair again.
    for (Rigidbody* body : _bodies) {
        // Bullet drops the object's pairs along with it, so its contacts are found anew. The lists
        // and their indices are left as they are, which is why looping over them is fine.
        _world->removeRigidBody(body->_body.get());
        _world->addRigidBody(body->_body.get());
    }
    for (Collider* collider : _standalone) {
        _world->removeCollisionObject(collider->_object.get());
        _world->addCollisionObject(collider->_object.get());
    }
}

// Rebuilds everything physical about one object from its components. The first rigid body in the
// world takes the solid colliders as parts; triggers stay standalone, as do all colliders when
// there is no such body. An object with a body, a box and a trigger thus ends up as one rigid body
// and one standalone trigger.
void PhysicsWorld::Refresh(GameObject& object) {
    if (_shutDown) return;
    Rigidbody* body = nullptr;
    for (Rigidbody* candidate : object.GetComponents<Rigidbody>())
        if (candidate->_inWorld) {
            body = candidate;
            break;
        }
    const std::vector<Collider*> colliders = object.GetComponents<Collider>();
    for (Collider* collider : colliders) {
        TakeOut(*collider);
        // A collider may still belong to a body other than the one chosen now, and that body has
        // to let go of the shape. The chosen body is taken out in BuildBody instead.
        if (collider->_partOf && collider->_partOf != body) TakeOut(*collider->_partOf);
        collider->_partOf = nullptr;
    }
    const Vector3 scale = object.transform().lossyScale();
    if (body) {
        body->_colliders.clear();
        for (Collider* collider : colliders)
            if (collider->_inWorld && !collider->_isTrigger) body->_colliders.push_back(collider);
        BuildBody(*body, scale);
    }
    for (Collider* collider : colliders)
        if (collider->_inWorld && (!body || collider->_isTrigger))
            AddStandalone(*collider, body, scale);
}

void PhysicsWorld::Remove(Collider& collider) {
    _triggers.Remove(collider);
    if (_shutDown) return;
    TakeOut(collider);
    // The whole body is taken out, since its shape may include this collider's; Refresh then
    // builds it again from the remaining parts. Refresh adds whatever has _inWorld set, so that
    // flag must be cleared before this call for the collider to stay out.
    if (collider._partOf) TakeOut(*collider._partOf);
    if (collider.IsAttached()) Refresh(collider.gameObject());
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (_shutDown) return;
    // A constraint must not outlive the bodies it ties (the body may be about to be freed).
    for (ConfigurableJoint* joint : _joints)
        if (joint->Uses(body._body.get())) joint->Drop(*this);
    TakeOut(body);
    // Solid colliders left behind come back as static objects, or join another rigid body of the
    // object that is in the world.
    if (body.IsAttached()) Refresh(body.gameObject());
}

// Keeps the Bullet body itself, so a later BuildBody can reuse it with its state. The _bodyAdded
// test lets this be called on a body that is already out.
void PhysicsWorld::TakeOut(Rigidbody& body) {
    if (body._bodyAdded) {
        _world->removeRigidBody(body._body.get());
        SwapRemove(_bodies, body);
        body._bodyAdded = false;
    }
    for (Collider* collider : body._colliders) collider->_partOf = nullptr;
    body._colliders.clear();
    // The parts' shapes may be freed before the body is built again.
    if (body._compound)
        while (body._compound->getNumChildShapes() > 0)
            body._compound->removeChildShapeByIndex(body._compound->getNumChildShapes() - 1);
    // The body must never point at a freed shape, so it falls back to the empty one it owns.
    // BuildBody creates that before the Bullet body, so it exists here.
    if (body._body) body._body->setCollisionShape(body._empty.get());
}

void PhysicsWorld::TakeOut(Collider& collider) {
    if (!collider._objectAdded) return;
    _world->removeCollisionObject(collider._object.get());
    SwapRemove(_standalone, collider);
    collider._objectAdded = false;
}

void PhysicsWorld::Add(ConfigurableJoint& joint) {
    if (_shutDown) return;
    joint._listIndex = _joints.size();
    _joints.push_back(&joint);
}

void PhysicsWorld::Remove(ConfigurableJoint& joint) {
    joint.Drop(*this);
    if (_shutDown) return;
    // The joint may not be in the list, and its index may then be stale or belong to another
    // joint, so both the range and the identity are checked.
    if (joint._listIndex < _joints.size() && _joints[joint._listIndex] == &joint)
        SwapRemove(_joints, joint);
}

void PhysicsWorld::SyncJoints(float seconds) {
    // Broken joints are only gathered here, because removing one reorders _joints under the loop.
    for (ConfigurableJoint* joint : _joints)
        if (!joint->Sync(*this, seconds)) _broken.emplace_back(*joint);
    // A broken joint's constraint ends now and the component at the end of the frame.
    for (Ref<ConfigurableJoint>& joint : _broken)
        if (ConfigurableJoint* live = joint.Get()) {
            live->Drop(*this);
            Destroy(*live);
        }
    _broken.clear();
}

void PhysicsWorld::AddStandalone(Collider& collider, Rigidbody* body, Vector3 scale) {
    // The shape is reused until the scale differs or ShapeChanged drops it. When no shape can be
    // built, the collider simply stays out of Bullet.
    if (!collider._shape || collider._builtScale != scale) {
        collider._shape = collider.BuildShape(scale);
        collider._builtScale = scale;
    }
    if (!collider._shape) return;
    if (!collider._object) collider._object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider._object;
    const Transform& transform = collider.transform();
    // The body pointer stays null even for a trigger on a rigid body's object; hasBody alone
    // records that it moves with one, which lets it meet static colliders in the layer filter.
    collider._handle = {&collider.gameObject(),
                        &collider,
                        nullptr,
                        collider.gameObject().layer(),
                        body != nullptr,
                        false,
                        collider._isTrigger};
    object.setUserPointer(&collider._handle);
    object.setCollisionShape(collider._shape.get());
    object.setWorldTransform(PoseOf(transform, collider.shapeCenter(), scale));
    if (collider._isTrigger) {
        object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Always active, so that it keeps seeing bodies that fell asleep inside it.
        object.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Forced, because Bullet's plain setter won't leave DISABLE_DEACTIVATION, which the object
        // still has if it was a trigger before.
        object.forceActivationState(ACTIVE_TAG);
    }
    _world->addCollisionObject(&object);
    collider._syncedVersion = transform.changeVersion();
    collider._listIndex = _standalone.size();
    _standalone.push_back(&collider);
    collider._objectAdded = true;
}

// Puts a rigid body into the world with the parts listed in _colliders, reusing its Bullet body if
// there is one, so a dynamic body keeps its velocities. Parts without a shape are dropped from the
// list.
void PhysicsWorld::BuildBody(Rigidbody& body, Vector3 scale) {
    if (body._bodyAdded) {
        _world->removeRigidBody(body._body.get());
        SwapRemove(_bodies, body);
        body._bodyAdded = false;
    }
    if (!body._empty) body._empty = std::make_unique<btEmptyShape>();
    btCollisionShape* shape = body._empty.get();
    std::vector<Collider*> parts;
    for (Collider* collider : body._colliders) {
        if (!collider->_shape || collider->_builtScale != scale) {
            collider->_shape = collider->BuildShape(scale);
            collider->_builtScale = scale;
        }
        if (collider->_shape) parts.push_back(collider);
    }
    body._colliders = parts;
    // A single part centred on the object needs no offset, so its shape is used directly and the
    // compound is avoided.
    if (parts.size() == 1 && parts.front()->shapeCenter() == Vector3(0.0f)) {
        shape = parts.front()->_shape.get();
    } else if (!parts.empty()) {
        // The Bullet body may still point at the compound replaced here; setCollisionShape below
        // corrects that before the body is added again.
        body._compound = std::make_unique<btCompoundShape>(true, int(parts.size()));
        for (Collider* collider : parts) {
            const Vector3 center = collider->shapeCenter() * scale;
            body._compound->addChildShape(
                btTransform(btQuaternion::getIdentity(), ToBullet(center)), collider->_shape.get());
        }
        shape = body._compound.get();
    }
    for (Collider* collider : parts) collider->_partOf = &body;

    const Transform& transform = body.transform();
    // When _poseSet is true, the Bullet body has a pose the transform has not received yet, and
    // reading the transform would lose it.
    const btTransform pose = body._poseSet && body._body
                                 ? body._body->getWorldTransform()
                                 : ToBullet(transform.position(), transform.rotation());
    btVector3 inertia(0, 0, 0);
    const bool dynamic = !body._isKinematic;
    if (dynamic && shape != body._empty.get()) shape->calculateLocalInertia(body._mass, inertia);
    // An empty shape has no volume to derive inertia from, so each axis gets the mass: mass 2
    // gives (2,2,2). Zero inertia would stop the body from turning under torque.
    if (dynamic && shape == body._empty.get()) inertia = btVector3(1, 1, 1) * body._mass;
    if (!body._body) {
        btRigidBody::btRigidBodyConstructionInfo info(body._mass, nullptr, shape, inertia);
        body._body = std::make_unique<btRigidBody>(info);
    }
    btRigidBody& rigid = *body._body;
    rigid.setCollisionShape(shape);
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (dynamic) {
        rigid.setMassProps(body._mass, inertia);
        // Left over from when the body was kinematic. The activate call below cannot change this
        // state, so without the forced one the body would never fall asleep.
        if (rigid.getActivationState() == DISABLE_DEACTIVATION)
            rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    } else {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rigid.setMassProps(0, btVector3(0, 0, 0));
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    }
    // Must follow setMassProps, which marks a body of mass 0 as static; writing these flags
    // removes that mark from kinematic bodies.
    rigid.setCollisionFlags(flags);
    // A drag of 1 becomes a damping of about 0.632, leaving 0.368 of the speed after one second.
    rigid.setDamping(DampingOf(body._drag), DampingOf(body._angularDrag));
    rigid.setFlags(body._useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // Derives the world-space inertia from the mass properties and rotation, so both have to be
    // set by now.
    rigid.updateInertiaTensor();
    body._handle = {
        &body.gameObject(), nullptr, &body, body.gameObject().layer(), true, dynamic, false};
    rigid.setUserPointer(&body._handle);
    _world->addRigidBody(&rigid);
    // Adding leaves the gravity of a flagged body unchanged, so a value from before _useGravity
    // was turned off has to be cleared.
    if (!body._useGravity) rigid.setGravity(btVector3(0, 0, 0));
    body._syncedVersion = transform.changeVersion();
    body._listIndex = _bodies.size();
    _bodies.push_back(&body);
    body._bodyAdded = true;
}

// Takes one of two paths. A standalone object keeps its place in the broadphase and only swaps
// shapes, which suits ground replaced every step; a body's part, or a collider that had no shape,
// goes through a full Refresh.
void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (_shutDown || !collider._inWorld) return;
    if (!collider._objectAdded) {
        // The cached shape is checked by scale only, so it must be dropped for Refresh to build a
        // new one.
        collider._shape.reset();
        Refresh(collider.gameObject());
        return;
    }
    std::unique_ptr<btCollisionShape> shape = collider.BuildShape(collider._builtScale);
    btCollisionObject& object = *collider._object;
    CleanAndWake clean;
    clean.meshToMesh = shape && shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE &&
                       object.getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
    clean.proxy = object.getBroadphaseHandle();
    clean.cache = _world->getPairCache();
    clean.dispatcher = _world->getDispatcher();
    clean.cache->processAllOverlappingPairs(&clean, clean.dispatcher);
    if (!shape) {
        TakeOut(collider);
        collider._shape.reset();
        return;
    }
    // The object is pointed at the new shape before the next line frees the old one.
    object.setCollisionShape(shape.get());
    collider._shape = std::move(shape);
    _world->updateSingleAabb(&object);
}

// Sends to Bullet the transforms changed since the last sync, then any requested target poses.
// Layer and scale changes need a rebuild, which is queued because Refresh reorders the lists being
// looped over.
void PhysicsWorld::PushPoses() {
    for (Rigidbody* body : _bodies) {
        const Transform& transform = body->transform();
        btRigidBody& rigid = *body->_body;
        if (body->_handle.layer != body->gameObject().layer())
            _refreshQueue.emplace_back(body->gameObject());
        const std::uint64_t version = transform.changeVersion();
        if (version != body->_syncedVersion) {
            body->_syncedVersion = version;
            if (!body->_colliders.empty() &&
                body->_colliders.front()->_builtScale != transform.lossyScale())
                _refreshQueue.emplace_back(body->gameObject());
            const btTransform pose = ToBullet(transform.position(), transform.rotation());
            rigid.setWorldTransform(pose);
            // Setting both poses makes this a jump: a kinematic body gets no velocity from the
            // distance covered.
            rigid.setInterpolationWorldTransform(pose);
            rigid.activate(true);
        }
        // Comes after the transform, so a requested target wins when both changed before the same
        // step.
        if (body->_targetPosition || body->_targetRotation) {
            btTransform pose = rigid.getWorldTransform();
            if (body->_targetPosition) pose.setOrigin(ToBullet(*body->_targetPosition));
            if (body->_targetRotation) pose.setRotation(ToBullet(*body->_targetRotation));
            body->_targetPosition.reset();
            body->_targetRotation.reset();
            // A kinematic body keeps its previous pose as the interpolation pose, from which
            // Bullet derives the velocity it pushes others with.
            rigid.setWorldTransform(pose);
            if (!body->_isKinematic) rigid.setInterpolationWorldTransform(pose);
            rigid.activate(true);
            // Makes PullPoses copy this pose to the transform even for a kinematic body, which it
            // would otherwise skip.
            body->_poseSet = true;
        }
    }
    for (Collider* collider : _standalone) {
        const Transform& transform = collider->transform();
        if (collider->_handle.layer != collider->gameObject().layer())
            _refreshQueue.emplace_back(collider->gameObject());
        const std::uint64_t version = transform.changeVersion();
        if (version == collider->_syncedVersion) continue;
        collider->_syncedVersion = version;
        const Vector3 scale = transform.lossyScale();
        if (scale != collider->_builtScale) _refreshQueue.emplace_back(collider->gameObject());
        collider->_object->setWorldTransform(PoseOf(transform, collider->shapeCenter(), scale));
        _world->updateSingleAabb(collider->_object.get());
    }
    // An object can be queued twice, for its layer and its scale; the second Refresh just builds
    // the same state again.
    for (Ref<GameObject>& object : _refreshQueue)
        if (GameObject* live = object.Get()) Refresh(*live);
    _refreshQueue.clear();
}

void PhysicsWorld::PullPoses() {
    for (Rigidbody* body : _bodies) {
        const btRigidBody& rigid = *body->_body;
        // Sleeping bodies have not moved, and kinematic ones follow their transform, so neither is
        // written back unless a pose was set on the Bullet side.
        if (!body->_poseSet && (body->_isKinematic || !rigid.isActive())) continue;
        body->_poseSet = false;
        const btTransform& pose = rigid.getWorldTransform();
        Transform& transform = body->transform();
        transform.SetPositionAndRotation(FromBullet(pose.getOrigin()),
                                         FromBullet(pose.getRotation()));
        // Recorded after the write, or the next PushPoses would take it for an outside change and
        // wake the body every step.
        body->_syncedVersion = transform.changeVersion();
    }
}

// The order matters: poses and rebuilds come first so that joints sync against current bodies, and
// the transforms are read back last. With zero seconds, poses are still exchanged but nothing is
// stepped.
void PhysicsWorld::Simulate(float seconds) {
    if (_shutDown) return;
    if (_settingsRevision != PhysicsSettings::Revision()) ReadSettings();
    PushPoses();
    SyncJoints(seconds);
    // Zero substeps tells Bullet to take one step of exactly this length, without splitting or
    // saving up time.
    if (seconds > 0) _world->stepSimulation(seconds, 0, seconds);
    PullPoses();
}

void PhysicsWorld::SetSolveRestingDirectly(bool direct) { _bullet->solver.SetDirect(direct); }

int PhysicsWorld::restingBodyCount() const { return _bullet->solver.directCount(); }

void PhysicsWorld::DispatchTriggers() {
    if (_shutDown) return;
    // Reads the dispatcher as the last step left it, so this stage belongs after the simulation.
    _triggers.Collect(_bullet->dispatcher);
    _triggers.Dispatch();
}

} // namespace engine
