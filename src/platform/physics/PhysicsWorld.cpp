#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "log/Log.h"
#include "physics/internal/BulletConvert.h"
#include "physics/internal/ContactTracker.h"
#include "physics/internal/ShapeFactory.h"
#include "physics/internal/SlotPool.h"
#include "physics/internal/StillTreeBroadphase.h"
#include "physics/internal/TriggerOverlap.h"

namespace fw {

namespace {

constexpr uint32_t kNoBody = UINT32_MAX;

// Groups of the trigger world. Still colliders never pair with still ones: with thousands of
// field objects standing side by side those pairs alone would cost more than everything else.
enum TriggerGroup : int {
    kStillTrigger = 1,
    kStillSolid = 2,
    kMovingTrigger = 4,
    kMovingSolid = 8,
};

int triggerMask(int group) {
    switch (group) {
        case kStillTrigger:
            return kMovingTrigger | kMovingSolid;
        case kStillSolid:
            return kMovingTrigger;
        case kMovingTrigger:
            return kStillTrigger | kStillSolid | kMovingTrigger | kMovingSolid;
        default:
            return kStillTrigger | kMovingTrigger;
    }
}

// Groups of the dynamics world: kinematic bodies and still colliders only meet dynamic bodies.
enum DynamicsGroup : int { kDynamicGroup = 1, kFixedGroup = 2 };

// What the user index of an object in the dynamics world counts in.
enum ObjectKind : int { kBodyObject = 1, kStillObject = 2 };

// How far ahead the trigger world's tree fattens a moving probe's box, as a share of the
// probe's size, in the direction it moves. Without it a machine crossing a field moves out of
// its box nearly every step and each time walks the whole tree of still volumes again; with
// it, about one step in four. A fatter box brings more candidate pairs to test, so the gain
// turns into a loss above about one.
constexpr btScalar kProbePrediction = 0.5f;

// Solid contacts closer than this count as touching. Bullet keeps points up to a couple of
// centimetres apart; a resting body hovers around 0 by less than this.
constexpr btScalar kTouchDistance = 0.01f;

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The pose with a unit rotation, or nothing when it cannot be used.
std::optional<btTransform> usablePose(const Pose& pose) {
    const glm::quat& q = pose.rotation;
    const float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (!finite(pose.position) || !std::isfinite(length) || length < 1e-6f) return std::nullopt;
    return btTransform(toBt(q) / length, toBt(pose.position));
}

// Broadphase filter of the trigger world: the groups, and no pairs within one body.
class TriggerPairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
        if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
        const int body0 = static_cast<btCollisionObject*>(p0->m_clientObject)->getUserIndex2();
        const int body1 = static_cast<btCollisionObject*>(p1->m_clientObject)->getUserIndex2();
        return body0 == 0 || body0 != body1;
    }
};

// The closest hit that is not on the ignored body, with the compound child it hit.
class ClosestSolidRay : public btCollisionWorld::ClosestRayResultCallback {
  public:
    ClosestSolidRay(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
        : ClosestRayResultCallback(from, to), ignore_(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != ignore_ && ClosestRayResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool inWorld) override {
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, inWorld);
    }

    int child = -1;

  private:
    const btCollisionObject* ignore_;
};

bool overlapping(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() <= 0.0f) return true;
    }
    return false;
}

}  // namespace

// A collider has a probe in the trigger world always, and while it is still and solid also
// an object of its own in the dynamics world; on a body its solid shape is a child of the
// body's compound shape instead.
struct WorldCollider {
    ColliderId id;
    BuiltShape built;
    ShapeKind kind = ShapeKind::Box;
    btCollisionObject probe;
    btCollisionObject fixed;
    btTransform pose = btTransform::getIdentity();   // in the world, while still
    btTransform local = btTransform::getIdentity();  // relative to the body
    uint32_t body = kNoBody;
    bool trigger = false;
    bool enabled = true;
    bool inWorld = false;
    uint32_t stamp = 0;
    uint64_t user = 0;
};

struct WorldBody {
    BodyId id;
    btCompoundShape compound{false};
    std::unique_ptr<btRigidBody> rigid;
    std::vector<uint32_t> children;  // the collider of each compound child, in child order
    std::vector<uint32_t> attached;  // every collider on the body, enabled or not
    float mass = 1.0f;
    bool kinematic = false;
    uint64_t user = 0;
};

struct PhysicsWorld::Impl {
    // Declared in this order so that the worlds go first when the world is destroyed: they
    // still reach into the colliders, bodies, broadphases and dispatchers on the way out.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dynamicsDispatcher{&config};
    btCollisionDispatcher triggerDispatcher{&config};
    TriggerPairFilter triggerFilter;
    btDbvtBroadphase dynamicsBroadphase;
    StillTreeBroadphase triggerBroadphase{kStillTrigger | kStillSolid};
    btSequentialImpulseConstraintSolver solver;
    SlotPool<WorldCollider> colliders;
    SlotPool<WorldBody> bodies;
    btDiscreteDynamicsWorld dynamics{&dynamicsDispatcher, &dynamicsBroadphase, &solver, &config};
    btCollisionWorld triggers{&triggerDispatcher, &triggerBroadphase, &config};
    ContactTracker tracker;
    std::vector<PhysicsEvent> events;
    btManifoldArray manifolds;  // reused by every trigger pair test
    uint32_t nextStamp = 1;

    Impl() {
        triggerBroadphase.getOverlappingPairCache()->setOverlapFilterCallback(&triggerFilter);
        triggerBroadphase.setVelocityPrediction(kProbePrediction);
        dynamics.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    }

    WorldCollider* find(ColliderId id) const { return colliders.find(id.index, id.generation); }
    WorldBody* find(BodyId id) const { return bodies.find(id.index, id.generation); }

    btTransform worldOf(const WorldCollider& c) const {
        if (c.body == kNoBody) return c.pose;
        return bodies.at(c.body).rigid->getWorldTransform() * c.local;
    }

    ContactSide sideOf(const WorldCollider& c) const {
        ContactSide side{c.id, {}, c.user, 0, c.trigger};
        if (c.body != kNoBody) {
            const WorldBody& body = bodies.at(c.body);
            side.body = body.id;
            side.bodyUser = body.user;
        }
        return side;
    }

    void joinWorld(WorldCollider& c) {
        const bool still = c.body == kNoBody;
        if (!c.trigger && still) {
            c.fixed.setWorldTransform(c.pose * c.built.offset);
            dynamics.addCollisionObject(&c.fixed, kFixedGroup, kDynamicGroup);
        } else if (!c.trigger) {
            addChild(bodies.at(c.body), c);
        }
        const int group = still ? (c.trigger ? kStillTrigger : kStillSolid)
                                : (c.trigger ? kMovingTrigger : kMovingSolid);
        const int noResponse = btCollisionObject::CF_NO_CONTACT_RESPONSE;
        c.probe.setCollisionFlags(still ? noResponse | btCollisionObject::CF_STATIC_OBJECT
                                        : noResponse);
        c.probe.setUserIndex2(still ? 0 : int(c.body) + 1);
        c.probe.setWorldTransform(worldOf(c) * c.built.offset);
        triggers.addCollisionObject(&c.probe, group, triggerMask(group));
        c.inWorld = true;
    }

    void leaveWorld(WorldCollider& c) {
        if (!c.inWorld) return;
        triggers.removeCollisionObject(&c.probe);
        if (!c.trigger && c.body == kNoBody) dynamics.removeCollisionObject(&c.fixed);
        if (!c.trigger && c.body != kNoBody) removeChild(bodies.at(c.body), c);
        c.inWorld = false;
    }

    void addChild(WorldBody& body, const WorldCollider& c) {
        body.compound.addChildShape(c.local * c.built.offset, c.built.shape.get());
        body.children.push_back(c.id.index);
        shapeChanged(body);
    }

    void removeChild(WorldBody& body, const WorldCollider& c) {
        const auto it = std::find(body.children.begin(), body.children.end(), c.id.index);
        const int child = int(it - body.children.begin());
        body.compound.removeChildShapeByIndex(child);
        // Bullet fills the gap with the last child; the table follows it.
        body.children[child] = body.children.back();
        body.children.pop_back();
        shapeChanged(body);
    }

    // Contact points name compound children by index, which a change can shift: the body's
    // contacts are dropped and found again in the next step.
    void shapeChanged(WorldBody& body) {
        btBroadphaseProxy* proxy = body.rigid->getBroadphaseHandle();
        if (proxy) {
            dynamics.getPairCache()->cleanProxyFromPairs(proxy, &dynamicsDispatcher);
            dynamics.updateSingleAabb(body.rigid.get());
        }
        refreshMass(body);
    }

    void refreshMass(WorldBody& body) {
        if (body.kinematic) {
            body.rigid->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
            return;
        }
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        body.compound.calculateLocalInertia(body.mass, inertia);
        body.rigid->setMassProps(body.mass, inertia);
        body.rigid->updateInertiaTensor();
    }

    void addRigid(WorldBody& body) {
        btRigidBody* rigid = body.rigid.get();
        if (body.kinematic) {
            dynamics.addRigidBody(rigid, kFixedGroup, kDynamicGroup);
            rigid->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            dynamics.addRigidBody(rigid, kDynamicGroup, kDynamicGroup | kFixedGroup);
            rigid->forceActivationState(ACTIVE_TAG);
            rigid->activate(true);
        }
    }

    void unlink(WorldCollider& c) {
        if (c.body == kNoBody) return;
        std::vector<uint32_t>& attached = bodies.at(c.body).attached;
        attached.erase(std::find(attached.begin(), attached.end(), c.id.index));
        c.body = kNoBody;
    }

    void attach(WorldCollider& c, WorldBody& body, const btTransform& local) {
        leaveWorld(c);
        unlink(c);
        c.body = body.id.index;
        c.local = local;
        body.attached.push_back(c.id.index);
        if (c.enabled) joinWorld(c);
    }

    void detach(WorldCollider& c) {
        if (c.body == kNoBody) return;
        c.pose = worldOf(c);
        leaveWorld(c);
        unlink(c);
        if (c.enabled) joinWorld(c);
    }

    // Moves the probes of every body's colliders to where the step left the body. Still
    // colliders are not touched: that is what keeps a field of them free.
    void syncProbes() {
        bodies.forEach([this](WorldBody& body) {
            const btTransform& pose = body.rigid->getWorldTransform();
            for (uint32_t index : body.attached) {
                WorldCollider& c = colliders.at(index);
                if (!c.inWorld) continue;
                c.probe.setWorldTransform(pose * c.local * c.built.offset);
                triggers.updateSingleAabb(&c.probe);
            }
        });
    }

    // The collision world's own detection would first walk every object to refresh its
    // bounds; the probes are already fresh, so only the pair search runs, and then each pair
    // of the pair cache is tested here.
    void collectTriggerPairs() {
        triggerBroadphase.calculateOverlappingPairs(&triggerDispatcher);
        btBroadphasePairArray& pairs =
            triggerBroadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair& pair = pairs[i];
            const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            if (!triggerOverlap(pair, a, b)) continue;
            const WorldCollider& ca = colliders.at(a.getUserIndex());
            const WorldCollider& cb = colliders.at(b.getUserIndex());
            tracker.addTrigger(ca.stamp, sideOf(ca), cb.stamp, sideOf(cb));
        }
    }

    // A trigger pair needs no contact points, only whether the two overlap now.
    bool triggerOverlap(btBroadphasePair& pair, const btCollisionObject& a,
                        const btCollisionObject& b) {
        if (a.getCollisionShape()->isConvex() && b.getCollisionShape()->isConvex()) {
            return convexOverlap(a, b);
        }
        return contactOverlap(pair, a, b);
    }

    // Planes and heightfields go through Bullet's contact algorithm, kept on the pair.
    bool contactOverlap(btBroadphasePair& pair, const btCollisionObject& a,
                        const btCollisionObject& b) {
        btCollisionObjectWrapper wrapA(nullptr, a.getCollisionShape(), &a, a.getWorldTransform(),
                                       -1, -1);
        btCollisionObjectWrapper wrapB(nullptr, b.getCollisionShape(), &b, b.getWorldTransform(),
                                       -1, -1);
        if (!pair.m_algorithm) {
            pair.m_algorithm = triggerDispatcher.findAlgorithm(&wrapA, &wrapB, nullptr,
                                                               BT_CONTACT_POINT_ALGORITHMS);
        }
        if (!pair.m_algorithm) return false;
        btManifoldResult result(&wrapA, &wrapB);
        pair.m_algorithm->processCollision(&wrapA, &wrapB, triggers.getDispatchInfo(), &result);
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        bool touching = false;
        for (int i = 0; i < manifolds.size(); ++i) {
            touching = touching || overlapping(*manifolds[i]);
            // Kept points can outlive the overlap (a shape sliding along another keeps its
            // old ones), which would make exits late: every step starts afresh.
            manifolds[i]->clearManifold();
        }
        return touching;
    }

    void collectCollisionPairs() {
        const int count = dynamicsDispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* manifold = dynamicsDispatcher.getManifoldByIndexInternal(i);
            for (int k = 0; k < manifold->getNumContacts(); ++k) {
                const btManifoldPoint& point = manifold->getContactPoint(k);
                if (point.getDistance() > kTouchDistance) continue;
                const WorldCollider* a = solidAt(manifold->getBody0(), point.m_index0);
                const WorldCollider* b = solidAt(manifold->getBody1(), point.m_index1);
                if (a && b) tracker.addCollision(a->stamp, sideOf(*a), b->stamp, sideOf(*b));
            }
        }
    }

    // The collider behind an object of the dynamics world (and a compound child index);
    // nullptr for objects that others (a vehicle) put there.
    const WorldCollider* solidAt(const btCollisionObject* object, int child) const {
        if (object->getUserIndex2() == kStillObject) return &colliders.at(object->getUserIndex());
        if (object->getUserIndex2() != kBodyObject) return nullptr;
        const WorldBody& body = bodies.at(object->getUserIndex());
        if (child < 0 || child >= int(body.children.size())) return nullptr;
        return &colliders.at(body.children[child]);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::addCollider(const ColliderDesc& desc) {
    Impl& w = *impl_;
    std::string why = ShapeFactory::check(desc.shape);
    WorldBody* body = desc.body ? w.find(desc.body) : nullptr;
    if (why.empty() && desc.body && !body) why = "its body is absent";
    if (why.empty() && body && !ShapeFactory::canMove(desc.shape.kind)) {
        why = "planes and heightfields cannot be on a body";
    }
    const auto pose = usablePose(desc.pose);
    const auto local = usablePose(desc.local);
    if (why.empty() && (!pose || !local)) why = "its pose is not finite or its rotation is 0";
    if (!why.empty()) {
        log("physics: collider refused: ", why);
        return {};
    }
    auto handle = w.colliders.insert(std::make_unique<WorldCollider>());
    WorldCollider& c = w.colliders.at(handle.index);
    c.id = {handle.index, handle.generation};
    c.built = ShapeFactory::build(desc.shape);
    c.kind = desc.shape.kind;
    c.probe.setCollisionShape(c.built.shape.get());
    c.probe.setUserIndex(int(handle.index));
    c.fixed.setCollisionShape(c.built.shape.get());
    c.fixed.setUserIndex(int(handle.index));
    c.fixed.setUserIndex2(kStillObject);
    c.pose = *pose;
    c.local = *local;
    c.trigger = desc.trigger;
    c.enabled = desc.enabled;
    c.user = desc.user;
    if (body) {
        c.body = body->id.index;
        body->attached.push_back(handle.index);
    }
    if (c.enabled) {
        c.stamp = w.nextStamp++;
        w.joinWorld(c);
    }
    return c.id;
}

bool PhysicsWorld::removeCollider(ColliderId id) {
    Impl& w = *impl_;
    WorldCollider* c = w.find(id);
    if (!c) return false;
    w.leaveWorld(*c);
    w.unlink(*c);
    w.colliders.erase(id.index);
    return true;
}

void PhysicsWorld::beginBatch() {
    impl_->triggerBroadphase.beginBatch();
}

void PhysicsWorld::endBatch() {
    impl_->triggerBroadphase.endBatch();
}

bool PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
    Impl& w = *impl_;
    WorldCollider* c = w.find(id);
    if (!c) return false;
    if (c->enabled == enabled) return true;
    c->enabled = enabled;
    if (!enabled) {
        w.leaveWorld(*c);
        return true;
    }
    c->stamp = w.nextStamp++;
    w.joinWorld(*c);
    return true;
}

std::optional<bool> PhysicsWorld::colliderEnabled(ColliderId id) const {
    const WorldCollider* c = impl_->find(id);
    if (!c) return std::nullopt;
    return c->enabled;
}

bool PhysicsWorld::setColliderPose(ColliderId id, const Pose& pose) {
    Impl& w = *impl_;
    WorldCollider* c = w.find(id);
    const auto transform = usablePose(pose);
    if (!c || c->body != kNoBody) return false;
    if (!transform) {
        log("physics: collider pose refused: not finite or rotation 0");
        return false;
    }
    c->pose = *transform;
    if (!c->inWorld) return true;
    c->probe.setWorldTransform(c->pose * c->built.offset);
    w.triggers.updateSingleAabb(&c->probe);
    if (!c->trigger) {
        c->fixed.setWorldTransform(c->pose * c->built.offset);
        w.dynamics.updateSingleAabb(&c->fixed);
    }
    return true;
}

std::optional<Pose> PhysicsWorld::colliderPose(ColliderId id) const {
    const WorldCollider* c = impl_->find(id);
    if (!c) return std::nullopt;
    return toPose(impl_->worldOf(*c));
}

bool PhysicsWorld::attachCollider(ColliderId id, BodyId bodyId, const Pose& local) {
    Impl& w = *impl_;
    WorldCollider* c = w.find(id);
    WorldBody* body = w.find(bodyId);
    const auto transform = usablePose(local);
    if (!c || !body) return false;
    if (!ShapeFactory::canMove(c->kind) || !transform) {
        log("physics: attaching refused: ", transform
                                                ? "a plane or heightfield cannot move"
                                                : "the pose is not finite or its rotation is 0");
        return false;
    }
    w.attach(*c, *body, *transform);
    return true;
}

BodyId PhysicsWorld::addBody(const BodyDesc& desc) {
    Impl& w = *impl_;
    const auto pose = usablePose(desc.pose);
    const bool massOk = std::isfinite(desc.mass) && (desc.mass > 0.0f || desc.kinematic);
    if (!pose || !massOk || !finite(desc.velocity)) {
        log("physics: body refused: ", !pose    ? "its pose is not finite or its rotation is 0"
                                       : massOk ? "its velocity is not finite"
                                                : "a dynamic body needs a mass above 0");
        return {};
    }
    auto handle = w.bodies.insert(std::make_unique<WorldBody>());
    WorldBody& body = w.bodies.at(handle.index);
    body.id = {handle.index, handle.generation};
    body.mass = std::max(desc.mass, 0.0f);
    body.kinematic = desc.kinematic;
    body.user = desc.user;
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &body.compound);
    info.m_startWorldTransform = *pose;
    body.rigid = std::make_unique<btRigidBody>(info);
    body.rigid->setUserIndex(int(handle.index));
    body.rigid->setUserIndex2(kBodyObject);
    if (body.kinematic) {
        body.rigid->setCollisionFlags(body.rigid->getCollisionFlags() |
                                      btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    w.refreshMass(body);
    w.addRigid(body);
    if (!body.kinematic) body.rigid->setLinearVelocity(toBt(desc.velocity));
    return body.id;
}

bool PhysicsWorld::removeBody(BodyId id) {
    Impl& w = *impl_;
    WorldBody* body = w.find(id);
    if (!body) return false;
    const std::vector<uint32_t> attached = body->attached;
    for (uint32_t index : attached) w.detach(w.colliders.at(index));
    w.dynamics.removeRigidBody(body->rigid.get());
    w.bodies.erase(id.index);
    return true;
}

std::optional<Pose> PhysicsWorld::bodyPose(BodyId id) const {
    const WorldBody* body = impl_->find(id);
    if (!body) return std::nullopt;
    return toPose(body->rigid->getWorldTransform());
}

bool PhysicsWorld::setBodyPose(BodyId id, const Pose& pose) {
    Impl& w = *impl_;
    WorldBody* body = w.find(id);
    const auto transform = usablePose(pose);
    if (!body) return false;
    if (!transform) {
        log("physics: body pose refused: not finite or rotation 0");
        return false;
    }
    btRigidBody& rigid = *body->rigid;
    rigid.setWorldTransform(*transform);
    // A kinematic body keeps its last pose as the interpolation pose: Bullet derives its
    // velocity from the move at the next step, so it pushes what it drives into.
    if (!body->kinematic) {
        rigid.setInterpolationWorldTransform(*transform);
        rigid.activate(true);
    }
    w.dynamics.updateSingleAabb(&rigid);
    return true;
}

std::optional<glm::vec3> PhysicsWorld::velocity(BodyId id) const {
    const WorldBody* body = impl_->find(id);
    if (!body) return std::nullopt;
    return toGlm(body->rigid->getLinearVelocity());
}

bool PhysicsWorld::setVelocity(BodyId id, const glm::vec3& velocity) {
    WorldBody* body = impl_->find(id);
    if (!body || body->kinematic || !finite(velocity)) return false;
    body->rigid->setLinearVelocity(toBt(velocity));
    body->rigid->activate(true);
    return true;
}

std::optional<glm::vec3> PhysicsWorld::angularVelocity(BodyId id) const {
    const WorldBody* body = impl_->find(id);
    if (!body) return std::nullopt;
    return toGlm(body->rigid->getAngularVelocity());
}

bool PhysicsWorld::setAngularVelocity(BodyId id, const glm::vec3& velocity) {
    WorldBody* body = impl_->find(id);
    if (!body || body->kinematic || !finite(velocity)) return false;
    body->rigid->setAngularVelocity(toBt(velocity));
    body->rigid->activate(true);
    return true;
}

bool PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    Impl& w = *impl_;
    WorldBody* body = w.find(id);
    if (!body) return false;
    if (body->kinematic == kinematic) return true;
    if (!kinematic && !(body->mass > 0.0f)) {
        log("physics: a body without mass cannot turn dynamic");
        return false;
    }
    btRigidBody& rigid = *body->rigid;
    // Bullet sorts bodies into its lists when they are added: out and in again.
    w.dynamics.removeRigidBody(&rigid);
    body->kinematic = kinematic;
    const int flags = rigid.getCollisionFlags();
    const int flag = btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid.setCollisionFlags(kinematic ? flags | flag : flags & ~flag);
    w.refreshMass(*body);
    rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    w.addRigid(*body);
    return true;
}

std::optional<bool> PhysicsWorld::kinematic(BodyId id) const {
    const WorldBody* body = impl_->find(id);
    if (!body) return std::nullopt;
    return body->kinematic;
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    if (finite(gravity)) impl_->dynamics.setGravity(toBt(gravity));
}

bool PhysicsWorld::step(float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f) {
        if (dt != 0.0f) log("physics: step refused, dt ", dt);
        return false;
    }
    Impl& w = *impl_;
    w.events.clear();
    // No substeps: exactly one Bullet step of dt, without motion-state interpolation.
    w.dynamics.stepSimulation(dt, 0, dt);
    w.syncProbes();
    w.tracker.beginStep();
    w.collectTriggerPairs();
    w.collectCollisionPairs();
    w.tracker.finishStep(w.events);
    return true;
}

const std::vector<PhysicsEvent>& PhysicsWorld::events() const {
    return impl_->events;
}

std::optional<RayHit> PhysicsWorld::raycast(const glm::vec3& from, const glm::vec3& to,
                                            BodyId ignore) const {
    const Impl& w = *impl_;
    if (!finite(from) || !finite(to)) return std::nullopt;
    const WorldBody* ignored = w.find(ignore);
    ClosestSolidRay ray(toBt(from), toBt(to), ignored ? ignored->rigid.get() : nullptr);
    w.dynamics.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit()) return std::nullopt;
    RayHit hit;
    hit.point = toGlm(ray.m_hitPointWorld);
    hit.normal = toGlm(ray.m_hitNormalWorld);
    hit.fraction = ray.m_closestHitFraction;
    if (const WorldCollider* c = w.solidAt(ray.m_collisionObject, ray.child)) {
        const ContactSide side = w.sideOf(*c);
        hit.collider = side.collider;
        hit.body = side.body;
        hit.colliderUser = side.colliderUser;
        hit.bodyUser = side.bodyUser;
    }
    return hit;
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamicsWorld() {
    return impl_->dynamics;
}

btRigidBody* PhysicsWorld::rigidBody(BodyId id) {
    WorldBody* body = impl_->find(id);
    return body ? body->rigid.get() : nullptr;
}

}  // namespace fw
