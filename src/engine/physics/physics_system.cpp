/*
 * Runs a Bullet dynamics world for the live colliders of one engine world. Each collider has a
 * Body record that its Bullet object points back to and that keeps its address until removal. A
 * step copies moved transforms in, simulates once, writes dynamic poses back, then compares the
 * touching pairs with those of the previous step to deliver exits, enters and stays. Callbacks may
 * add, remove or rebuild colliders, so pairs hold ids and the bodies are looked up again for each
 * delivery.
 */
#include "engine/physics/physics_system.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/character_motor.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/ray_query.h"
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

// Chosen anew in each Build. Static bodies are read again only after a transform change, Kinematic
// and Character ones follow their transform, and only Dynamic ones have their simulated pose
// written back.
enum class Kind { Static, Kinematic, Dynamic, Character };

btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 Gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// glm::quat takes w first while btQuaternion takes it last, so the order differs between the two
// conversions.
glm::quat Gl(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// One live collider in the simulation.
struct Body {
  // Counted up from 1 with each Add, so an id left in an old pair does not find a collider added
  // later.
  std::uint32_t id = 0;
  Collider* collider = nullptr;
  const Transform* transform = nullptr;  // the collider's, kept: quiet steps read only its change count
  Ref<Rigidbody> rigidbody;  // a Ref: the rigidbody may go before the collider at shutdown
  Kind kind = Kind::Static;
  bool trigger = false;
  // Declared before object and so destroyed after it: the Bullet object holds a raw pointer to its
  // shape.
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  // The transform pose last synced in or written back; a difference means game code moved it.
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  // Built into the shape, so a change needs a new shape and not just a new pose.
  glm::vec3 scale{1.f};
  glm::vec3 velocityBefore{0.f};  // at the start of the step, for impact speeds
  std::uint32_t seenChanges = 0;  // the transform's changeCount() when last synced
};

Body* BodyOf(const btCollisionObject* o) { return o ? static_cast<Body*>(o->getUserPointer()) : nullptr; }

// The kind is part of the key: a pair that turns from solid to trigger ends and starts anew.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b, bool trigger) {
  // The lower id starts at bit 33, the higher one at bit 1, and bit 0 is the trigger flag. Solid
  // ids 5 and 2 give (2 << 33) | 10 in either order.
  return (static_cast<std::uint64_t>(std::min(a, b)) << 33) | (static_cast<std::uint64_t>(std::max(a, b)) << 1) |
         (trigger ? 1u : 0u);
}

struct Pair {
  std::uint64_t key = 0;
  std::uint32_t a = 0;  // the lower id
  std::uint32_t b = 0;
  bool trigger = false;
  bool done = false;                   // an exit already delivered
  std::vector<ContactPoint> contacts;  // normals from b toward a
};

// Decides which pairs Bullet examines: triggers need one moving side, solid pairs one dynamic.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Body* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Body* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    // Colliders of the same object do not pair. Bullet asks this when bounds begin to overlap, so
    // a changed kind or trigger flag takes effect by removing and adding the object again, as
    // Rebuild does.
    if (!a || !b || &a->collider->gameObject() == &b->collider->gameObject()) return false;
    if (a->trigger || b->trigger) return a->kind != Kind::Static || b->kind != Kind::Static;
    // A character and a static wall make no pair here; CharacterMotor finds the wall by its own
    // sweep instead.
    return a->kind == Kind::Dynamic || b->kind == Kind::Dynamic;
  }
};

// Calls `f` on every component of the object that is still alive, each call guarded.
template <typename F>
void Tell(GameObject& object, const char* callback, F&& f) {
  if (object.isDestroyed()) return;
  // The handles are copied first because a callback may add or destroy components and change the
  // list being walked. A component destroyed meanwhile resolves to null, and one added meanwhile
  // is not called.
  std::vector<ObjectHandle> handles;
  handles.reserve(object.components().size());
  for (const auto& c : object.components()) handles.push_back(c->handle());
  for (ObjectHandle h : handles) {
    auto* c = static_cast<Component*>(Object::Resolve(h));
    if (!c) continue;
    try {
      f(*c);
    } catch (...) {
      World::ReportException(*c, callback);
    }
  }
}

}  // namespace

struct PhysicsSystem::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  // The world keeps pointers to the four members above it, so they must be declared first and
  // outlive it.
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  std::vector<std::unique_ptr<Body>> bodies;  // in order of arrival
  // Both maps point at records owned by bodies; each record has its own allocation, so growth of
  // the vector leaves the pointers valid.
  std::unordered_map<std::uint32_t, Body*> byId;
  std::unordered_map<const Collider*, Body*> byCollider;
  std::uint32_t nextId = 0;
  float lastStep = 0.02f;

  std::vector<Pair> active;  // touching after the last step
  // The keys of active, kept in step with it. Remove erases from both, which tells a running
  // delivery loop that a pair has ended.
  std::unordered_set<std::uint64_t> activeKeys;
  // A member and not a local, so that Remove can mark entries done when a callback removes a
  // collider halfway through the list.
  std::vector<Pair> exits;  // being delivered

  Impl() {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setForceUpdateAllAabbs(false);  // statics only move when their transform does
    world.setGravity(btVector3(0, -9.81f, 0));
  }

  ~Impl() {
    // Colliders can outlive the system, so their back pointer is cleared to keep a later OnDisable
    // or destructor from calling it.
    for (auto& b : bodies) {
      Unbuild(*b);
      b->collider->system_ = nullptr;
    }
  }

  Body* Find(std::uint32_t id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
  }

  static btTransform PoseOf(const Collider& c) {
    const Transform& t = c.transform();
    // The body sits at the shape's centre, not at the object's origin; WriteBack takes the offset
    // off again.
    return btTransform(Bt(t.rotation()), Bt(t.TransformPoint(c.center())));
  }

  // Creates the Bullet object from the collider's present state and adds it to the world. The
  // record must hold no object yet: it is new, or Unbuild ran just before.
  void Build(Body& b) {
    Collider& c = *b.collider;
    Transform& t = c.transform();
    Rigidbody* rb = c.GetComponent<Rigidbody>();
    if (rb && !rb->isActiveAndEnabled()) rb = nullptr;
    b.rigidbody = rb;
    b.trigger = c.isTrigger();
    // The order of tests matters: a controller stays Character even beside a Rigidbody, and a mesh
    // that is already kinematic is caught before the branch that logs a warning.
    if (dynamic_cast<CharacterController*>(&c))
      b.kind = Kind::Character;
    else if (!rb)
      b.kind = Kind::Static;
    else if (rb->isKinematic())
      b.kind = Kind::Kinematic;
    else if (dynamic_cast<MeshCollider*>(&c)) {
      Log::Warning("{}: a mesh collider cannot be dynamic; it moves as kinematic", c.path());
      b.kind = Kind::Kinematic;
    } else
      b.kind = Kind::Dynamic;

    // Storing the pose and change count now keeps the next SyncIn from seeing a move that this
    // Build has already taken in.
    b.position = t.position();
    b.rotation = t.rotation();
    b.scale = t.lossyScale();
    b.seenChanges = t.changeCount();
    b.transform = &t;
    b.shape = c.MakeShape(b.scale);
    const btTransform pose = PoseOf(c);
    int flags = 0;
    if (b.kind == Kind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (b.kind == Kind::Kinematic || b.kind == Kind::Character) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;

    if (rb && b.kind != Kind::Character) {
      // Bullet treats mass 0 as immovable by forces, as a kinematic body must be. A mesh never
      // arrives with a mass, since it was made kinematic above, so no inertia is asked of it.
      const float mass = b.kind == Kind::Dynamic ? rb->mass() : 0.f;
      btVector3 inertia(0, 0, 0);
      if (mass > 0) b.shape->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.shape.get(), inertia);
      info.m_startWorldTransform = pose;
      // Bullet takes damping as a share from 0 to 1, so a drag of 3 is passed as 1.
      info.m_linearDamping = std::clamp(rb->drag(), 0.f, 1.f);
      info.m_angularDamping = std::clamp(rb->angularDrag(), 0.f, 1.f);
      auto body = std::make_unique<btRigidBody>(info);
      body->setCollisionFlags(body->getCollisionFlags() | flags);
      const RigidbodyConstraints k = rb->constraints();
      body->setLinearFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                      HasFlag(k, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                      HasFlag(k, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
      body->setAngularFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                       HasFlag(k, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                       HasFlag(k, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
      // The flag keeps addRigidBody from handing this body the world's gravity, and SetGravity
      // checks it to pass the body over later.
      if (!rb->useGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      if (b.kind == Kind::Dynamic) {
        // Unbuild saved these velocities, so a rebuild for a new size or trigger flag does not
        // stop a moving body.
        body->setLinearVelocity(Bt(rb->velocity_));
        body->setAngularVelocity(Bt(rb->angularVelocity_));
      }
      body->setActivationState(DISABLE_DEACTIVATION);  // trigger stays report every step
      body->setUserPointer(&b);
      rb->body_ = body.get();
      world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      if (!rb->useGravity()) body->setGravity(btVector3(0, 0, 0));
      b.object = std::move(body);
    } else {
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(b.shape.get());
      object->setWorldTransform(pose);
      object->setCollisionFlags(object->getCollisionFlags() | flags);
      // Sleeping statics keep their bounds until they move; moving ones never sleep.
      object->setActivationState(b.kind == Kind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
      object->setUserPointer(&b);
      world.addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
      b.object = std::move(object);
    }
  }

  // The counterpart of Build: frees the Bullet object and shape but keeps the record, its id and
  // its map entries, so that Build can fill it again. A record without an object is left as it is.
  void Unbuild(Body& b) {
    if (!b.object) return;
    if (auto* body = btRigidBody::upcast(b.object.get())) {
      // The Rigidbody may be gone already, or its body_ may belong to another collider of the same
      // object; then there is nothing here to save or clear.
      if (Rigidbody* rb = b.rigidbody.get(); rb && rb->body_ == body) {
        rb->velocity_ = Gl(body->getLinearVelocity());
        rb->angularVelocity_ = Gl(body->getAngularVelocity());
        rb->body_ = nullptr;
      }
    }
    // Removal comes before the resets because the world holds a raw pointer to the object, and the
    // object one to the shape.
    world.removeCollisionObject(b.object.get());
    b.object.reset();
    b.shape.reset();
  }

  // Game code moved the object (or it is kinematic): take its pose.
  void SyncIn(Body& b, float dt) {
    const Transform& t = b.collider->transform();
    const glm::vec3 p = t.position();
    const glm::quat r = t.rotation();
    b.seenChanges = t.changeCount();
    // A new scale needs a new shape. Build also reads the current pose, so nothing is left to copy
    // afterwards.
    if (t.lossyScale() != b.scale) {
      Unbuild(b);
      Build(b);
      return;
    }
    auto* body = btRigidBody::upcast(b.object.get());
    if (p == b.position && r == b.rotation) {
      // Without this, a platform that has stopped would keep the velocity of its last move and go
      // on dragging what touches it.
      if (body && b.kind == Kind::Kinematic) body->setLinearVelocity(btVector3(0, 0, 0));
      return;
    }
    const btTransform pose = PoseOf(*b.collider);
    // The velocity tells the solver how fast the surface moves: from x 1 to 1.1 in 0.02 s gives 5
    // m/s. It must be worked out before b.position is overwritten below.
    if (body && b.kind == Kind::Kinematic && dt > 0) body->setLinearVelocity(Bt((p - b.position) / dt));
    b.object->setWorldTransform(pose);
    b.object->setInterpolationWorldTransform(pose);
    // Updating all bounds in each step is switched off, so a moved static would otherwise still be
    // looked for at its old place.
    world.updateSingleAabb(b.object.get());
    b.position = p;
    b.rotation = r;
  }

  void WriteBack(Body& b) {
    auto* body = btRigidBody::upcast(b.object.get());
    if (!body) return;
    Transform& t = b.collider->transform();
    const btTransform& w = body->getWorldTransform();
    const glm::quat r = glm::normalize(Gl(w.getRotation()));
    // From the shape's centre back to the origin: centre (0, 1, 0), scale 2 and no rotation give
    // an offset of 2, so a body at y 5 puts the object at y 3.
    const glm::vec3 offset = r * (b.collider->center() * b.scale);
    t.SetPositionAndRotation(Gl(w.getOrigin()) - offset, r);
    // Read back from the transform and not taken from Bullet, so that rounding inside the
    // transform does not look like a move by game code at the next SyncIn.
    b.position = t.position();
    b.rotation = t.rotation();
    b.seenChanges = t.changeCount();
  }

  std::vector<Pair> Touching() {
    std::vector<Pair> out;
    std::unordered_set<std::uint64_t> seen;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher.getInternalManifoldPointer()[i];
      const Body* a = BodyOf(m->getBody0());
      const Body* b = BodyOf(m->getBody1());
      if (!a || !b) continue;
      const bool trigger = a->trigger || b->trigger;
      // Bullet keeps near points a little apart; only real overlap counts for triggers.
      // Solid pairs also count once the solver pushed them apart before they met.
      const float reach = trigger ? 0.f : 0.01f;
      // Bullet's body order need not follow the ids. Swapping makes the normals and points match a
      // Pair, where a is the lower id.
      const bool swap = a->id > b->id;
      Pair p;
      for (int j = 0; j < m->getNumContacts(); ++j) {
        const btManifoldPoint& cp = m->getContactPoint(j);
        // A solid pair 5 mm apart counts; at 2 cm it counts only if the solver applied an impulse.
        // A trigger pair 1 mm apart does not.
        if (cp.getDistance() > reach && (trigger || cp.getAppliedImpulse() <= 0)) continue;
        glm::vec3 normal = Gl(cp.m_normalWorldOnB);  // from body1 toward body0
        if (swap) normal = -normal;
        p.contacts.push_back(
            {Gl(swap ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA()), normal, cp.getDistance()});
      }
      if (p.contacts.empty()) continue;
      p.key = PairKey(a->id, b->id, trigger);
      // Should two manifolds belong to the same pair, only the first with a counted contact is
      // reported.
      if (!seen.insert(p.key).second) continue;
      p.a = std::min(a->id, b->id);
      p.b = std::max(a->id, b->id);
      p.trigger = trigger;
      // The contacts served only to prove the overlap; trigger callbacks receive just the other
      // collider.
      if (trigger) p.contacts.clear();
      out.push_back(std::move(p));
    }
    return out;
  }

  // Statics without a Rigidbody and characters are plain collision objects with no velocity, so
  // they count as at rest.
  static glm::vec3 VelocityOf(const Body& b) {
    if (!b.object) return glm::vec3(0.f);
    if (const auto* body = btRigidBody::upcast(b.object.get())) return Gl(body->getLinearVelocity());
    return glm::vec3(0.f);
  }

  static Collision Seen(const Body& self, const Body& other, const Pair& p, bool selfIsA) {
    Collision c;
    c.collider = other.collider;
    c.gameObject = &other.collider->gameObject();
    c.rigidbody = other.rigidbody.get();
    // Speeds from before the step are used because the solver has since changed them: falling at
    // (0, -5, 0) onto a resting floor gives (0, 5, 0).
    c.relativeVelocity = other.velocityBefore - self.velocityBefore;
    c.contacts = p.contacts;
    // Stored normals point toward a, so b's view needs them turned round to point toward itself.
    if (!selfIsA)
      for (ContactPoint& cp : c.contacts) cp.normal = -cp.normal;
    return c;
  }

  enum class Event { Enter, Stay, Exit };

  // Tells both objects; a side that left meanwhile is skipped. `a`/`b` are passed for leaving bodies.
  void Deliver(const Pair& p, Event e, Body* a, Body* b) {
    if (!a || !b) return;
    const std::uint32_t ida = a->id;
    const std::uint32_t idb = b->id;
    auto tell = [&](Body& self, Body& other, bool selfIsA) {
      Collider& otherCollider = *other.collider;
      GameObject& target = self.collider->gameObject();
      if (p.trigger) {
        switch (e) {
          case Event::Enter:
            Tell(target, "OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(otherCollider); });
            break;
          case Event::Stay:
            Tell(target, "OnTriggerStay", [&](Component& c) { c.OnTriggerStay(otherCollider); });
            break;
          case Event::Exit:
            Tell(target, "OnTriggerExit", [&](Component& c) { c.OnTriggerExit(otherCollider); });
            break;
        }
        return;
      }
      if (e == Event::Stay) return;
      const Collision seen = Seen(self, other, p, selfIsA);
      if (e == Event::Enter)
        Tell(target, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(seen); });
      else
        Tell(target, "OnCollisionExit", [&](Component& c) { c.OnCollisionExit(seen); });
    };
    tell(*a, *b, true);
    // The first side's callbacks may have removed either body or ended the pair.
    const bool aLeaving = Find(ida) != a;
    const bool bLeaving = Find(idb) != b;
    // Enter and stay go on to the second side only while both bodies are registered and the pair
    // is still active.
    if (e != Event::Exit && (aLeaving || bLeaving || !activeKeys.contains(p.key))) return;
    if (e == Event::Exit && !aLeaving && !bLeaving && activeKeys.contains(p.key)) return;  // came back
    tell(*b, *a, false);
  }
};

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Of(World& world) {
  // Adds a system on first use; a caller that must not create one asks the world through
  // GetSystem, as Physics::Raycast does.
  if (auto* s = world.GetSystem<PhysicsSystem>()) return *s;
  return world.AddSystem<PhysicsSystem>();
}

glm::vec3 PhysicsSystem::gravity() const { return Gl(impl_->world.getGravity()); }

void PhysicsSystem::SetGravity(glm::vec3 g) {
  impl_->world.setGravity(Bt(g));
  // Each Bullet body keeps a gravity of its own, so those already in the world are given the new
  // value too.
  for (auto& b : impl_->bodies) {
    auto* body = btRigidBody::upcast(b->object.get());
    if (body && !(body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) body->setGravity(Bt(g));
  }
}

std::size_t PhysicsSystem::colliderCount() const { return impl_->bodies.size(); }
std::size_t PhysicsSystem::touchingPairCount() const { return impl_->active.size(); }

void PhysicsSystem::Add(Collider& c) {
  // A collider already held is left alone, so a repeated OnEnable makes no second body.
  if (c.system_) return;
  auto body = std::make_unique<Body>();
  body->id = ++impl_->nextId;
  body->collider = &c;
  body->transform = &c.transform();
  Body& b = *body;
  impl_->bodies.push_back(std::move(body));
  impl_->byId[b.id] = &b;
  impl_->byCollider[&c] = &b;
  c.system_ = this;
  // Build comes last: as the object enters the world, Bullet may ask the pair filter, which reads
  // the record and its collider through the user pointer.
  impl_->Build(b);
}

// Takes the collider out of the simulation and, if notify is set, reports an exit for each pair it
// was part of. All bookkeeping is finished before the first callback, so a callback may itself add
// or remove colliders, even this one.
void PhysicsSystem::Remove(Collider& c, bool notify) {
  auto it = impl_->byCollider.find(&c);
  if (it == impl_->byCollider.end()) return;
  Body* leaving = it->second;
  impl_->byCollider.erase(it);
  impl_->byId.erase(leaving->id);
  impl_->Unbuild(*leaving);
  c.system_ = nullptr;
  auto owned =
      std::find_if(impl_->bodies.begin(), impl_->bodies.end(), [leaving](const auto& p) { return p.get() == leaving; });
  // Holds the record until the function returns, since the exits below still read it after its
  // entry in bodies is gone.
  std::unique_ptr<Body> keep = std::move(*owned);
  impl_->bodies.erase(owned);

  // Its pairs end now; exits in flight that involve it are delivered here too.
  std::vector<Pair> ended;
  const std::uint32_t id = leaving->id;
  auto& act = impl_->active;
  for (auto p = act.begin(); p != act.end();) {
    if (p->a == id || p->b == id) {
      impl_->activeKeys.erase(p->key);
      ended.push_back(std::move(*p));
      p = act.erase(p);
    } else {
      ++p;
    }
  }
  for (Pair& p : impl_->exits)
    if (!p.done && (p.a == id || p.b == id)) {
      // Keeps PhysicsStep from delivering the same exit again when its loop goes on.
      p.done = true;
      ended.push_back(p);
    }
  if (!notify) return;
  // The list is local, so a callback that removes another collider does not disturb this loop. A
  // partner that has gone meanwhile is found as null, and Deliver then does nothing.
  for (const Pair& p : ended) {
    Body* a = p.a == id ? leaving : impl_->Find(p.a);
    Body* b = p.b == id ? leaving : impl_->Find(p.b);
    impl_->Deliver(p, Impl::Event::Exit, a, b);
  }
}

// The record keeps its id, so a collider that still touches its partner after the next step gets
// no exit and new enter, unless the trigger flag changed and with it the pair's key.
void PhysicsSystem::Rebuild(Collider& c) {
  auto it = impl_->byCollider.find(&c);
  if (it == impl_->byCollider.end()) return;
  impl_->Unbuild(*it->second);
  impl_->Build(*it->second);
}

void PhysicsSystem::RebuildObject(GameObject& object) {
  for (const auto& c : object.components())
    if (auto* collider = dynamic_cast<Collider*>(c.get())) Rebuild(*collider);
}

void PhysicsSystem::PhysicsStep(World&, float seconds) {
  Impl& m = *impl_;
  m.lastStep = seconds;
  bool anyMoving = false;
  for (auto& b : m.bodies) {
    // A static collider is read again only when something moved it (or a parent); reading the
    // pose of every one each step costs more than the rest of a quiet step.
    if (b->kind == Kind::Static) {
      if (b->transform->changeCount() != b->seenChanges) m.SyncIn(*b, seconds);
      continue;
    }
    anyMoving = true;
    m.SyncIn(*b, seconds);
    // Taken after SyncIn, which may set a kinematic body's velocity, and before the solver changes
    // it.
    b->velocityBefore = Impl::VelocityOf(*b);
  }
  // Statics never touch each other: with nothing else there is nothing to simulate or report
  // (pairs that were touching still end through the step below).
  if (!anyMoving && m.active.empty()) return;
  m.world.stepSimulation(seconds, 0, seconds);  // exactly one step of the fixed length
  for (auto& b : m.bodies)
    if (b->kind == Kind::Dynamic) m.WriteBack(*b);

  // The old and new key sets decide the events: with pairs P and Q before and Q and R now, P
  // exits, Q stays and R enters.
  std::vector<Pair> previous = std::move(m.active);
  std::unordered_set<std::uint64_t> previousKeys = std::move(m.activeKeys);
  m.active = m.Touching();
  m.activeKeys.clear();
  for (const Pair& p : m.active) m.activeKeys.insert(p.key);

  m.exits.clear();
  for (Pair& p : previous)
    if (!m.activeKeys.contains(p.key)) m.exits.push_back(std::move(p));
  for (std::size_t i = 0; i < m.exits.size(); ++i) {
    if (m.exits[i].done) continue;
    // Marked before the delivery, so that a Remove called from one of its callbacks does not
    // report this exit a second time.
    m.exits[i].done = true;
    const Pair p = m.exits[i];
    m.Deliver(p, Impl::Event::Exit, m.Find(p.a), m.Find(p.b));
  }
  m.exits.clear();

  // A copy, because callbacks may erase from active while the loop runs; the key check then passes
  // over pairs that have ended.
  const std::vector<Pair> now = m.active;
  for (const Pair& p : now) {
    if (!m.activeKeys.contains(p.key)) continue;
    m.Deliver(p, previousKeys.contains(p.key) ? Impl::Event::Stay : Impl::Event::Enter, m.Find(p.a), m.Find(p.b));
  }
}

std::optional<RaycastHit> PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) const {
  const float len = glm::length(direction);
  // The comparisons are negated so that a NaN length or distance is refused as well.
  if (!(len > 1e-8f) || !(maxDistance >= 0)) return std::nullopt;
  const float reach = std::isfinite(maxDistance) ? maxDistance : 1e5f;
  const glm::vec3 dir = direction / len;
  const bool seeTriggers = triggers == QueryTriggerInteraction::Collide ||
                           (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
  // As unsigned, -1 is 32 set bits and admits layers 0 to 31, while a mask of 16 admits only layer
  // 4.
  const unsigned mask = static_cast<unsigned>(layerMask);
  const auto accept = [mask, seeTriggers](const btCollisionObject& o) {
    const Body* b = BodyOf(&o);
    if (!b || (b->trigger && !seeTriggers)) return false;
    const int layer = b->collider->gameObject().layer();
    return layer >= 0 && layer < 32 && ((mask >> static_cast<unsigned>(layer)) & 1u) != 0;
  };
  const auto found = RayQuery::Nearest(*impl_->world.getBroadphase(), origin, dir, reach, accept);
  if (!found) return std::nullopt;
  RaycastHit hit;
  hit.distance = found->distance;
  hit.point = origin + dir * found->distance;
  hit.normal = found->normal;
  // No null check is needed, as accept turns away objects without a Body.
  hit.collider = BodyOf(found->object)->collider;
  return hit;
}

CollisionFlags PhysicsSystem::MoveCharacter(CharacterController& cc, glm::vec3 motion) {
  auto found = impl_->byCollider.find(&cc);
  Transform& t = cc.transform();
  if (found == impl_->byCollider.end() || !found->second->object) {
    t.SetPosition(t.position() + motion);
    return CollisionFlags::None;
  }
  Body& self = *found->second;
  const glm::vec3 start = t.TransformPoint(cc.center());
  const glm::vec3 scale = glm::abs(t.lossyScale());
  // The same size rule as CharacterController::MakeShape: with centre y 1, height 2, radius 0.5
  // and scale 1 the foot is at 0.
  const float foot = start.y - 0.5f * std::max(cc.height() * scale.y, 2.f * cc.radius() * std::max(scale.x, scale.z));
  // The cast relies on the controller's MakeShape building a capsule, which is convex. grounded_
  // still holds the result of the previous Move here.
  const CharacterMotor::Result r =
      CharacterMotor::Move(impl_->world, *self.object, *static_cast<const btConvexShape*>(self.shape.get()), cc, start,
                           foot, cc.grounded_, motion);

  // Only the displacement is added, because r.end is the capsule's centre and not the object's
  // origin.
  t.SetPosition(t.position() + (r.end - start));
  // The body is moved at once, so another sweep or ray before the next step finds it here. Storing
  // the new pose keeps the next SyncIn from treating it as a further move.
  const btTransform pose = Impl::PoseOf(cc);
  self.object->setWorldTransform(pose);
  self.object->setInterpolationWorldTransform(pose);
  impl_->world.updateSingleAabb(self.object.get());
  self.position = t.position();
  self.rotation = t.rotation();
  cc.grounded_ = HasFlag(r.flags, CollisionFlags::Below);
  cc.flags_ = r.flags;
  const float dt = Time::deltaTime();
  // The distance really covered counts, not the one asked for: 0.1 m in 0.02 s is 5 m/s. A delta
  // time of zero gives zero velocity.
  cc.velocity_ = dt > 0 ? (r.end - start) / dt : glm::vec3(0.f);
  return r.flags;
}

}  // namespace engine
