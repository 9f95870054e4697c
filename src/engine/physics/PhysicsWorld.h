#pragma once
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldService.h"
#include "engine/physics/AabbTree.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shape.h"

namespace engine {

class World;
class GameObject;
class Component;
class Collider;
class RigidBody;
class CharacterController;

// The collision and physics of one world, reached as world.Get<PhysicsWorld>(): the colliders
// that are switched on, in a broadphase tree; the queries; the rigid bodies; the trigger
// contacts; the ignored pairs.
//
// Queries take a layer mask (bit i for layer i, LayerMask::DefaultRaycast unless told) and
// whether to see trigger volumes. They report what they reach from outside: a cast that starts
// inside a collider does not see it, and one that starts touching it sees it at distance 0 only
// when moving into it (the full rule is at SweepRule). So a body's own casts never see the
// body. Overlap tests count touching. Queries never allocate.
//
// Trigger contacts: a collider of a body (a rigid body or a character body) and a trigger
// collider, or a trigger carried by a body and any collider, start and stop touching. Each
// start gets OnTriggerEnter and each end OnTriggerExit, on every active and enabled component
// of the two objects, the trigger's object first. Contacts are found at each physics step (of
// what moved since the last) and, for a character body, along its whole move in Move (on the
// layers of its collisionMask). Two colliders of one body, or of one object, never meet. When a
// collider in contact is switched off, the contact ends at that moment: the exit goes at once
// to each object that is still active, so a deactivated or destroyed object's contacts are
// heard by the other side only, and a disabled collider's by both. A contact found but not yet
// told is dropped silently, and so is every contact when the world itself ends. A collider
// switched on again starts afresh and enters again.
//
// Ignored pairs: a character body passes through a collider it ignores, and the two have no
// trigger contact (an ignore ends one at once, with its exits). The ignore lasts while both
// stay switched on. Queries do not look at ignores.
class PhysicsWorld : public WorldService {
 public:
  static constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();
  static constexpr size_t kContactsPerProxy = 16;
  // Colliders whose lists are made with the world: a running game's track, its pools' pieces in
  // use and their traps stay under it, so new colliders cost no allocation.
  static constexpr size_t kPreparedProxies = 1024;

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity{0.0f, -9.81f, 0.0f};
  // What QueryTriggers::UseGlobal means.
  bool queriesHitTriggers = true;

  // The closest collider along a ray from origin (direction of any length).
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfiniteDistance,
               uint32_t layerMask = LayerMask::DefaultRaycast,
               QueryTriggers triggers = QueryTriggers::UseGlobal) const;
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfiniteDistance,
               uint32_t layerMask = LayerMask::DefaultRaycast,
               QueryTriggers triggers = QueryTriggers::UseGlobal) const;
  // The first collider a sphere meets moving from origin; distance is how far its centre went.
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                  float maxDistance = kInfiniteDistance, uint32_t layerMask = LayerMask::DefaultRaycast,
                  QueryTriggers triggers = QueryTriggers::UseGlobal) const;
  // The same for a capsule between the centres point1 and point2 of its end spheres.
  bool CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction, RaycastHit& hit,
                   float maxDistance = kInfiniteDistance, uint32_t layerMask = LayerMask::DefaultRaycast,
                   QueryTriggers triggers = QueryTriggers::UseGlobal) const;
  // The colliders touching a sphere, into the caller's buffer; returns how many were written
  // (those beyond the buffer's end are left out).
  size_t OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results,
                       uint32_t layerMask = LayerMask::DefaultRaycast,
                       QueryTriggers triggers = QueryTriggers::UseGlobal) const;
  // The same into a vector that is cleared first (it allocates only to grow).
  void OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                     uint32_t layerMask = LayerMask::DefaultRaycast,
                     QueryTriggers triggers = QueryTriggers::UseGlobal) const;
  // Whether any collider touches the sphere.
  bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = LayerMask::DefaultRaycast,
                   QueryTriggers triggers = QueryTriggers::UseGlobal) const;

  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  // Reads every collider's fields and pose now (the physics step does this by itself).
  void SyncTransforms();

  // The physics step: rigid bodies move, the colliders take their new poses, and the trigger
  // contacts of what moved are found and told.
  void FixedStep(float dt) override;

  size_t colliderCount() const { return tree.leafCount(); }
  size_t bodyCount() const { return bodies.size(); }
  size_t contactCount() const;
  const AabbTree& broadphase() const { return tree; }

 private:
  friend class Collider;
  friend class RigidBody;
  friend class CharacterController;

  struct ProxyRef {
    uint32_t index;
    uint32_t generation;
  };
  // What the queries read of a switched-on collider, packed apart from the rest.
  struct Seen {
    Shape shape;
    uint32_t layerBit = 1;
    bool trigger = false;
    Collider* collider = nullptr;  // what a query reports
  };
  // The rest of what the physics keeps of it.
  struct Proxy {
    Collider* collider = nullptr;
    GameObject* object = nullptr;
    const Component* body = nullptr;  // the rigid body or character body carrying it, if any
    RigidBody* rigidbody = nullptr;
    uint32_t generation = 0;
    int32_t leaf = AabbTree::kNone;
    bool live = false;
    bool character = false;
    bool moved = false;  // its contacts are looked at again at the next step
    // what its shape was last made from: the world matrix's stamp (0: made afresh next time)
    // and the collider's own numbers
    uint64_t poseStamp = 0;
    int fieldCount = 0;
    float fields[8] = {};
    std::vector<uint32_t> contacts;
    std::vector<ProxyRef> ignored;
  };
  enum class ContactState : uint8_t { Free, Pending, Delivering, Entered };
  struct Contact {
    uint32_t a = 0, b = 0;  // a is the trigger (or, with two triggers, the one that moved)
    uint32_t generationA = 0, generationB = 0;
    uint32_t generation = 0;
    ContactState state = ContactState::Free;
    bool tracked = false;       // listed on its two proxies; a pass-through contact is not
    bool exitWhenDone = false;  // ended while its enter was being told, or passed through
  };
  struct Event {
    uint32_t contact;
    uint32_t generation;
    Collider* a;  // for an exit: the two colliders, as the contact is gone by then
    Collider* b;
    bool enter;
  };
  enum class EndMode : uint8_t { Queue, Now, Silently };

  // the path a character body took in one move
  struct MovePath {
    static constexpr int kCapacity = 24;
    Vec3 points[kCapacity];
    int count = 0;
    void Add(const Vec3& p) {
      if (count < kCapacity) points[count++] = p;
      else points[kCapacity - 1] = p;
    }
  };
  struct CharacterSweep {
    float halfHeight;
    float reach;  // radius and skin
    float skin;
  };

  // colliders and bodies (called by the components)
  void Register(Collider& collider);
  void Unregister(Collider& collider, bool ownSideHears);
  void Refresh(uint32_t index, bool markMoved);
  void MarkMoved(uint32_t index);
  const Shape& ProxyShape(int32_t index) const { return seen[static_cast<size_t>(index)].shape; }
  RigidBody* ProxyRigidbody(int32_t index) const { return proxies[static_cast<size_t>(index)].rigidbody; }
  static const Component* FindBody(const Collider& collider, RigidBody*& rigidbody);
  void ReattachUnder(GameObject& object);
  void RegisterBody(RigidBody& body);
  void UnregisterBody(RigidBody& body);
  void DropIgnores(uint32_t index);
  bool IsIgnored(uint32_t a, uint32_t b) const;
  bool SeesTriggers(QueryTriggers triggers) const;
  // The closest collider a cast meets along dir from origin, the broadphase's ray fattened by
  // grow; castOne(shape, maxT, hit) casts against one collider. Defined where the casts are.
  template <class CastOne>
  bool ClosestHit(const Vec3& origin, const Vec3& dir, float maxDistance, float grow, uint32_t layerMask,
                  QueryTriggers triggers, RaycastHit& hit, CastOne castOne) const;

  // the character body
  CollisionFlags MoveCharacter(CharacterController& controller, const Vec3& motion);
  void GatherAround(uint32_t self, const Aabb& box, uint32_t mask);
  bool Depenetrate(const CharacterSweep& sweep, Vec3& position) const;
  bool SweepSolids(const CharacterSweep& sweep, const Vec3& position, const Vec3& dir, float length,
                   ShapeHit& hit) const;
  // Sweeps and slides along what it meets, at most `slides` times; contact gets the last
  // point touched.
  Vec3 Slide(const CharacterSweep& sweep, Vec3 position, const Vec3& motion, CollisionFlags as,
             CollisionFlags& flags, bool& blocked, MovePath& path, int slides = 4, Vec3* contact = nullptr) const;
  bool TouchedAlong(const Shape& trigger, const MovePath& path, float halfHeight, float radius) const;
  void UpdateCharacterContacts(uint32_t self, const MovePath& path);

  // trigger contacts
  bool Eligible(uint32_t a, uint32_t b) const;
  int32_t FindContact(uint32_t a, uint32_t b) const;
  void BeginContact(uint32_t mover, uint32_t other, bool passThrough);
  void EndContact(uint32_t contact, EndMode mode, const Collider* silent);
  void FreeContact(uint32_t contact);
  void UpdateContacts();
  void DispatchEvents();
  static bool Hears(const Collider& collider);
  static void Tell(Collider& to, Collider& other, bool enter);
  void TellExit(Collider* a, Collider* b, const Collider* silent);

  World& world;
  AabbTree tree;
  std::vector<Seen> seen;  // by proxy index
  std::vector<Proxy> proxies;
  std::vector<uint32_t> freeProxies;
  std::vector<std::vector<uint32_t>> preparedContacts;  // the next new proxies' contact lists
  std::vector<RigidBody*> bodies;
  std::vector<uint32_t> moved;
  std::vector<Contact> contacts;
  std::vector<uint32_t> freeContacts;
  std::vector<Event> events;
  bool dispatching = false;
  // a character move's nearby colliders, gathered once per move
  std::vector<uint32_t> nearSolids;
  std::vector<Aabb> nearSolidBounds;  // each one's bounds, a little grown
  std::vector<uint32_t> nearTriggers;
  std::vector<uint32_t> leftBehind;  // the volumes a move has just left
};

}  // namespace engine
