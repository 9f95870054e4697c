#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

// Leaf boxes are padded a little so float rounding never makes the tree skip a shape the exact
// test would touch (far along the track a float only resolves about half a millimetre).
constexpr float kBoundsPad = 2e-3f;
// Something that has moved once will likely move again: give its leaf room to move in.
constexpr float kMoverMargin = 0.25f;
// A character move gathers what lies this much beyond its reach.
constexpr float kGatherMargin = 0.1f;
// A solid whose bounds, grown by this, miss the box a character body's test sweeps is left
// out of the test: past the contact slop, no sweep or push could come of it.
constexpr float kNearPad = 4 * kContactSlop;
// Bounds both the sweeps of one Slide and the planes it remembers; motion still left after the
// last sweep is dropped.
constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetration = 4;
// A character body's sweep only stops where it closes in on a surface at least this fast per
// unit moved: sliding along a floor never snags on rounding, and what gets past sinks at most
// a thousandth of the move into the skin.
constexpr float kMinApproach = 1e-3f;
constexpr uint32_t kNoIndex = 0xFFFFFFFFu;

Aabb Padded(const Shape& s) { return s.Bounds().Expanded(kBoundsPad); }

// Fills the gap with the last element, so the order is not kept. Loops that remove while walking a
// contact list go from the back: what is swapped into the gap has then been visited already.
void RemoveValue(std::vector<uint32_t>& list, uint32_t value) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) {
      list[i] = list.back();
      list.pop_back();
      return;
    }
}

// Length of the part of v at right angles to up, which must be a unit vector: (3, 5, 4) with up
// (0, 1, 0) gives 5.
float AcrossLength(const Vec3& v, const Vec3& up) { return glm::length(v - up * glm::dot(v, up)); }

// Clips what is left of a slide against the plane just met and those met before it in this
// slide: along the plane, along the crease of two planes, or nothing in a corner. Never back
// against the original motion, which would make a body jitter in a corner.
Vec3 ClipToPlanes(const Vec3& v, const Vec3& n, const Vec3* planes, int count, const Vec3& original) {
  // Takes out the part of v that runs into the plane: v (1, 0, 1) against n (-1, 0, 0) leaves (0,
  // 0, 1).
  Vec3 out = v - n * glm::dot(v, n);
  for (int j = 0; j < count; ++j) {
    // The tolerance lets motion along an earlier plane pass despite rounding. In the example an
    // earlier plane (0, 0, -1) gives -1, so the motion must follow the crease, here (0, 1, 0); v
    // has no part along that, and the body stops.
    if (glm::dot(out, planes[j]) >= -1e-6f) continue;
    const Vec3 crease = glm::cross(planes[j], n);
    const float length = glm::length(crease);
    if (length < 1e-6f) return Vec3(0);
    const Vec3 along = crease / length;
    out = along * glm::dot(along, v);
    for (int k = 0; k < count; ++k)
      if (k != j && glm::dot(out, planes[k]) < -1e-6f) return Vec3(0);
    break;
  }
  if (glm::dot(out, original) <= 0) return Vec3(0);
  return out;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& owner) : world(owner) {
  // the working size of a whole game's scene, so that a run's frames never grow them: a few
  // thousand colliders between the pools and the track, and a few hundred contacts
  proxies.reserve(4096);
  seen.reserve(4096);
  freeProxies.reserve(kPreparedProxies);
  tree.Reserve(kPreparedProxies);
  bodies.reserve(256);
  // a module's volume meets the pieces of its neighbours too: each list has its working size
  // from the start
  preparedContacts.resize(kPreparedProxies);
  for (std::vector<uint32_t>& list : preparedContacts) list.reserve(kContactsPerProxy);
  moved.reserve(1024);
  contacts.reserve(512);
  freeContacts.reserve(512);
  events.reserve(256);
  nearSolids.reserve(64);
  nearSolidBounds.reserve(64);
  nearTriggers.reserve(64);
  leftBehind.reserve(16);
}

PhysicsWorld::~PhysicsWorld() {
  // colliders outliving the service (never in a world, which ends its objects first)
  for (Proxy& p : proxies)
    if (p.live && p.collider) p.collider->proxy = -1;
  for (RigidBody* b : bodies) b->slot = -1;
}

size_t PhysicsWorld::contactCount() const {
  size_t n = 0;
  for (const Contact& c : contacts)
    if (c.state == ContactState::Entered) ++n;
  return n;
}

bool PhysicsWorld::SeesTriggers(QueryTriggers triggers) const {
  return triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
}

// ---- colliders and bodies ---------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
  if (collider.proxy >= 0) return;
  uint32_t index;
  if (!freeProxies.empty()) {
    index = freeProxies.back();
    freeProxies.pop_back();
  } else {
    index = static_cast<uint32_t>(proxies.size());
    proxies.emplace_back();
    seen.emplace_back();
    if (!preparedContacts.empty()) {
      proxies.back().contacts = std::move(preparedContacts.back());
      preparedContacts.pop_back();
    } else {
      proxies.back().contacts.reserve(kContactsPerProxy);
    }
  }
  Proxy& p = proxies[index];
  Seen& q = seen[index];
  p.collider = &collider;
  q.collider = &collider;
  p.object = &collider.gameObject();
  p.character = dynamic_cast<CharacterController*>(&collider) != nullptr;
  q.shape = collider.ComputeShape();
  q.layerBit = LayerMask::Of(p.object->layer());
  q.trigger = !p.character && collider.isTrigger;
  p.body = FindBody(collider, p.rigidbody);
  p.live = true;
  p.moved = false;
  p.poseStamp = 0;
  p.leaf = tree.Insert(Padded(q.shape), index);
  collider.proxy = static_cast<int32_t>(index);
  MarkMoved(index);
  // a character body carries the colliders below it
  if (p.character) ReattachUnder(collider.gameObject());
}

void PhysicsWorld::Unregister(Collider& collider, bool ownSideHears) {
  if (collider.proxy < 0) return;
  const uint32_t index = static_cast<uint32_t>(collider.proxy);
  collider.proxy = -1;
  {
    Proxy& p = proxies[index];
    p.live = false;
    tree.Remove(p.leaf);
    p.leaf = AabbTree::kNone;
  }
  DropIgnores(index);
  // end its contacts one by one: each exit may run game code that changes the physics. A world
  // that ends tells nobody: the other side is about to go as well.
  const Collider* silent = ownSideHears ? nullptr : &collider;
  const EndMode mode = world.ending() ? EndMode::Silently : EndMode::Now;
  while (!proxies[index].contacts.empty()) {
    const uint32_t c = proxies[index].contacts.back();
    EndContact(c, mode, silent);
    std::vector<uint32_t>& left = proxies[index].contacts;
    if (!left.empty() && left.back() == c) left.pop_back();  // never left behind, even if already free
  }
  if (proxies[index].character) ReattachUnder(collider.gameObject());
  Proxy& p = proxies[index];
  p.collider = nullptr;
  seen[index].collider = nullptr;
  p.object = nullptr;
  p.body = nullptr;
  p.rigidbody = nullptr;
  ++p.generation;
  freeProxies.push_back(index);
}

void PhysicsWorld::Refresh(uint32_t index, bool markMoved) {
  Proxy& p = proxies[index];
  if (!p.live) return;
  Seen& q = seen[index];
  const uint32_t layerBit = LayerMask::Of(p.object->layer());
  const bool trigger = !p.character && p.collider->isTrigger;
  // the shape is made again only when the world matrix or the collider's numbers changed:
  // a laid module's pieces, and a coin whose spin is all below its collider, keep theirs
  const Transform& t = p.collider->transform();
  t.localToWorld();  // brings the stamp up to date
  float fields[Collider::kMaxShapeFields];
  const int fieldCount = p.collider->ShapeFields(fields);
  const bool same = p.poseStamp != 0 && p.poseStamp == t.worldStamp() && p.fieldCount == fieldCount &&
                    std::memcmp(p.fields, fields, sizeof(float) * static_cast<size_t>(fieldCount)) == 0;
  if (same && layerBit == q.layerBit && trigger == q.trigger) return;
  const Shape s = same ? q.shape : p.collider->ComputeShape();
  p.poseStamp = t.worldStamp();
  p.fieldCount = fieldCount;
  std::memcpy(p.fields, fields, sizeof(float) * static_cast<size_t>(fieldCount));
  const bool shapeChanged = !(s == q.shape);
  if (!shapeChanged && layerBit == q.layerBit && trigger == q.trigger) return;
  q.layerBit = layerBit;
  q.trigger = trigger;
  if (shapeChanged) {
    q.shape = s;
    tree.Update(p.leaf, Padded(s), kMoverMargin);
  }
  if (markMoved) MarkMoved(index);
}

void PhysicsWorld::MarkMoved(uint32_t index) {
  Proxy& p = proxies[index];
  if (p.moved) return;
  p.moved = true;
  moved.push_back(index);
}

void PhysicsWorld::SyncTransforms() {
  for (uint32_t i = 0; i < proxies.size(); ++i)
    if (proxies[i].live) Refresh(i, true);
}

// Finds what carries a collider. A character is its own body; otherwise the search climbs from the
// collider's object to the root, and the nearest object with an enabled rigid body or a registered
// controller wins. On one object the earlier component wins. rigidbody stays null when the carrier
// is a character.
const Component* PhysicsWorld::FindBody(const Collider& collider, RigidBody*& rigidbody) {
  rigidbody = nullptr;
  if (auto* self = dynamic_cast<const CharacterController*>(&collider)) return self;
  for (const GameObject* o = &collider.gameObject(); o; o = o->parent()) {
    for (const auto& c : o->Components()) {
      if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->isActiveAndEnabled()) {
        rigidbody = rb;
        return rb;
      }
      if (auto* cc = dynamic_cast<const CharacterController*>(c.get()); cc && cc->registered()) return cc;
    }
  }
  return nullptr;
}

// Works out the carrier again for the colliders of this object and, by recursion, of everything
// below it, after a body came or went. Colliders whose carrier stays the same are not marked, so
// they cause no contact work.
void PhysicsWorld::ReattachUnder(GameObject& object) {
  for (const auto& c : object.Components()) {
    auto* collider = dynamic_cast<Collider*>(c.get());
    if (!collider || collider->proxy < 0) continue;
    const uint32_t index = static_cast<uint32_t>(collider->proxy);
    RigidBody* rigidbody = nullptr;
    const Component* body = FindBody(*collider, rigidbody);
    Proxy& p = proxies[index];
    if (body == p.body && rigidbody == p.rigidbody) continue;
    p.body = body;
    p.rigidbody = rigidbody;
    MarkMoved(index);  // what it may touch has changed
  }
  for (size_t i = 0; i < object.childCount(); ++i) ReattachUnder(object.GetChild(i));
}

void PhysicsWorld::RegisterBody(RigidBody& body) {
  if (body.slot >= 0) return;
  body.slot = static_cast<int32_t>(bodies.size());
  bodies.push_back(&body);
  ReattachUnder(body.gameObject());
}

void PhysicsWorld::UnregisterBody(RigidBody& body) {
  if (body.slot < 0) return;
  const size_t slot = static_cast<size_t>(body.slot);
  // The last body fills the gap and learns its new slot. Setting body.slot to -1 must come after
  // that, or removing the last body would write its slot back.
  bodies[slot] = bodies.back();
  bodies[slot]->slot = static_cast<int32_t>(slot);
  bodies.pop_back();
  body.slot = -1;
  ReattachUnder(body.gameObject());
}

// ---- ignored pairs -----------------------------------------------------------------------------

bool PhysicsWorld::IsIgnored(uint32_t a, uint32_t b) const {
  // Each pair is noted on both sides, so the shorter list is enough to search. The generation must
  // match as well, or a new collider in a reused slot would inherit the pair.
  const Proxy& pa = proxies[a];
  const Proxy& pb = proxies[b];
  const bool fromA = pa.ignored.size() <= pb.ignored.size();
  const std::vector<ProxyRef>& list = fromA ? pa.ignored : pb.ignored;
  const uint32_t other = fromA ? b : a;
  const uint32_t generation = proxies[other].generation;
  for (const ProxyRef& r : list)
    if (r.index == other && r.generation == generation) return true;
  return false;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (a.proxy < 0 || b.proxy < 0 || &a == &b || a.physics != this || b.physics != this) return;
  const uint32_t i = static_cast<uint32_t>(a.proxy), j = static_cast<uint32_t>(b.proxy);
  if (ignore) {
    if (IsIgnored(i, j)) return;
    proxies[i].ignored.push_back({j, proxies[j].generation});
    proxies[j].ignored.push_back({i, proxies[i].generation});
    if (const int32_t c = FindContact(i, j); c >= 0) EndContact(static_cast<uint32_t>(c), EndMode::Now, nullptr);
    return;
  }
  auto drop = [](std::vector<ProxyRef>& list, uint32_t other) {
    std::erase_if(list, [&](const ProxyRef& r) { return r.index == other; });
  };
  drop(proxies[i].ignored, j);
  drop(proxies[j].ignored, i);
  // they may be touching already: look again at the next step
  MarkMoved(i);
  MarkMoved(j);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  if (a.proxy < 0 || b.proxy < 0 || a.physics != this || b.physics != this) return false;
  return IsIgnored(static_cast<uint32_t>(a.proxy), static_cast<uint32_t>(b.proxy));
}

// Erases this slot from its partners' lists too, so that no pair outlives the collider. A partner
// whose generation differs is a later owner of that slot and holds nothing for this pair.
void PhysicsWorld::DropIgnores(uint32_t index) {
  for (const ProxyRef& r : proxies[index].ignored) {
    Proxy& other = proxies[r.index];
    if (other.generation != r.generation) continue;
    std::erase_if(other.ignored, [&](const ProxyRef& o) { return o.index == index; });
  }
  proxies[index].ignored.clear();
}

// ---- queries -----------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, QueryTriggers triggers) const {
  return SphereCast(origin, 0.0f, direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           QueryTriggers triggers) const {
  RaycastHit hit;
  return SphereCast(origin, 0.0f, direction, hit, maxDistance, layerMask, triggers);
}

template <class CastOne>
bool PhysicsWorld::ClosestHit(const Vec3& origin, const Vec3& dir, float maxDistance, float grow, uint32_t layerMask,
                              QueryTriggers triggers, RaycastHit& hit, CastOne castOne) const {
  const bool withTriggers = SeesTriggers(triggers);
  uint32_t bestIndex = kNoIndex;
  ShapeHit best;
  tree.CastRay(origin, dir, maxDistance, grow, [&](uint32_t i, float maxT) {
    const Seen& p = seen[i];
    if (!(p.layerBit & layerMask) || (p.trigger && !withTriggers)) return maxT;
    ShapeHit h;
    // equal distances go to the lower index, so the answer does not hang on the walk's order
    if (castOne(p.shape, maxT, h) &&
        (bestIndex == kNoIndex || h.distance < best.distance || (h.distance == best.distance && i < bestIndex))) {
      best = h;
      bestIndex = i;
      return h.distance;
    }
    return maxT;
  });
  if (bestIndex == kNoIndex) return false;
  hit = {seen[bestIndex].collider, best.point, best.normal, best.distance};
  return true;
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, uint32_t layerMask, QueryTriggers triggers) const {
  const float length = glm::length(direction);
  // Written with negations so that NaN is refused too; a zero direction has no unit vector to cast
  // along.
  if (!(length > 0) || !(maxDistance >= 0)) return false;
  const Vec3 dir = direction / length;
  radius = std::max(radius, 0.0f);
  return ClosestHit(origin, dir, maxDistance, radius, layerMask, triggers, hit,
                    [&](const Shape& shape, float maxT, ShapeHit& h) {
                      return radius > 0 ? CastSphere(shape, origin, radius, dir, maxT, h)
                                        : CastRay(shape, origin, dir, maxT, h);
                    });
}

bool PhysicsWorld::CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                               RaycastHit& hit, float maxDistance, uint32_t layerMask, QueryTriggers triggers) const {
  const float length = glm::length(direction);
  if (!(length > 0) || !(maxDistance >= 0)) return false;
  const Vec3 dir = direction / length;
  radius = std::max(radius, 0.0f);
  const Vec3 middle = (point1 + point2) * 0.5f;
  // Radius of the sphere about the middle that holds the whole capsule: end points 2 apart with
  // radius 0.5 give 1.5. It only widens the tree walk; the exact test uses the real capsule.
  const float grow = radius + 0.5f * glm::length(point2 - point1);
  return ClosestHit(middle, dir, maxDistance, grow, layerMask, triggers, hit,
                    [&](const Shape& shape, float maxT, ShapeHit& h) {
                      return CastCapsule(shape, point1, point2, radius, dir, maxT, h);
                    });
}

size_t PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::span<Collider*> results, uint32_t layerMask,
                                   QueryTriggers triggers) const {
  const bool withTriggers = SeesTriggers(triggers);
  size_t count = 0;
  if (results.empty()) return 0;
  auto touches = [&](uint32_t i) {
    const Seen& p = seen[i];
    return (p.layerBit & layerMask) && (!p.trigger || withTriggers) && engine::OverlapSphere(p.shape, center, radius);
  };
  tree.QueryProbe(Aabb{center - Vec3(radius), center + Vec3(radius)}, touches, [&](uint32_t i) {
    results[count++] = seen[i].collider;
    return count < results.size();
  });
  return count;
}

void PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                                 uint32_t layerMask, QueryTriggers triggers) const {
  results.clear();
  const bool withTriggers = SeesTriggers(triggers);
  auto touches = [&](uint32_t i) {
    const Seen& p = seen[i];
    return (p.layerBit & layerMask) && (!p.trigger || withTriggers) && engine::OverlapSphere(p.shape, center, radius);
  };
  tree.QueryProbe(Aabb{center - Vec3(radius), center + Vec3(radius)}, touches, [&](uint32_t i) {
    results.push_back(seen[i].collider);
    return true;
  });
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, uint32_t layerMask, QueryTriggers triggers) const {
  const bool withTriggers = SeesTriggers(triggers);
  bool found = false;
  auto touches = [&](uint32_t i) {
    const Seen& p = seen[i];
    return (p.layerBit & layerMask) && (!p.trigger || withTriggers) && engine::OverlapSphere(p.shape, center, radius);
  };
  tree.QueryProbe(Aabb{center - Vec3(radius), center + Vec3(radius)}, touches, [&](uint32_t) {
    found = true;
    return false;
  });
  return found;
}

// ---- the physics step --------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
  for (size_t i = 0; i < bodies.size(); ++i) {
    RigidBody& body = *bodies[i];
    if (body.isKinematic) {
      body.velocity = Vec3(0);
      continue;
    }
    if (body.useGravity) body.velocity += gravity * dt;
    if (body.velocity != Vec3(0)) body.transform().Translate(body.velocity * dt);
  }
  // the colliders and their objects lie all over the heap: what the refresh reads of the
  // ones a few places ahead is asked for early, so that their cache misses overlap
  constexpr uint32_t kAhead = 8;
  const uint32_t count = static_cast<uint32_t>(proxies.size());
  for (uint32_t i = 0; i < count; ++i) {
    if (i + kAhead < count) {
      const Proxy& ahead = proxies[i + kAhead];
      if (ahead.live) {
        const char* collider = reinterpret_cast<const char*>(ahead.collider);
        const char* object = reinterpret_cast<const char*>(ahead.object);
        __builtin_prefetch(collider);
        __builtin_prefetch(collider + 64);
        __builtin_prefetch(object);
        __builtin_prefetch(object + 64);
      }
    }
    if (proxies[i].live) Refresh(i, true);
  }
  UpdateContacts();
  DispatchEvents();
}

// ---- trigger contacts --------------------------------------------------------------------------

bool PhysicsWorld::Eligible(uint32_t i, uint32_t j) const {
  // Decides whether two slots may have a trigger contact at all. UpdateContacts asks again for
  // existing contacts, so a changed layer, trigger flag or carrier can end one although the shapes
  // still overlap.
  if (i == j) return false;
  const Proxy& a = proxies[i];
  const Proxy& b = proxies[j];
  if (!a.live || !b.live) return false;
  if (!seen[i].trigger && !seen[j].trigger) return false;
  if (!a.body && !b.body) return false;        // two pieces of scenery never meet
  if (a.body && a.body == b.body) return false;  // nor two parts of one body
  if (a.object == b.object) return false;
  // a character body only touches the layers it collides with
  if (a.character && !(seen[j].layerBit & static_cast<const CharacterController*>(a.collider)->collisionMask)) return false;
  if (b.character && !(seen[i].layerBit & static_cast<const CharacterController*>(b.collider)->collisionMask)) return false;
  return !IsIgnored(i, j);
}

int32_t PhysicsWorld::FindContact(uint32_t i, uint32_t j) const {
  // Tracked contacts are listed on both sides, so the shorter list will do. Contacts of a
  // pass-through are in neither list and are not found.
  const bool fromI = proxies[i].contacts.size() <= proxies[j].contacts.size();
  const uint32_t other = fromI ? j : i;
  for (const uint32_t c : (fromI ? proxies[i] : proxies[j]).contacts) {
    const Contact& k = contacts[c];
    if (k.a == other || k.b == other) return static_cast<int32_t>(c);
  }
  return -1;
}

void PhysicsWorld::BeginContact(uint32_t mover, uint32_t other, bool passThrough) {
  uint32_t index;
  if (!freeContacts.empty()) {
    index = freeContacts.back();
    freeContacts.pop_back();
  } else {
    index = static_cast<uint32_t>(contacts.size());
    contacts.emplace_back();
  }
  // Eligible let the pair through, so at least one side is a trigger, and this puts a trigger
  // first: its object is told before the other's. With two triggers the mover comes first.
  const bool moverFirst = seen[mover].trigger || !seen[other].trigger;
  Contact& c = contacts[index];
  c.a = moverFirst ? mover : other;
  c.b = moverFirst ? other : mover;
  c.generationA = proxies[c.a].generation;
  c.generationB = proxies[c.b].generation;
  c.state = ContactState::Pending;
  // A pass-through is over by the end of the move: it stays out of the lists and gets its exit
  // straight after its enter. Other contacts stay listed until they end.
  c.tracked = !passThrough;
  c.exitWhenDone = passThrough;
  if (c.tracked) {
    proxies[c.a].contacts.push_back(index);
    proxies[c.b].contacts.push_back(index);
  }
  // The event carries the contact's generation, so that it is skipped if the contact is freed, and
  // even reused, before it is told.
  events.push_back({index, c.generation, nullptr, nullptr, true});
}

void PhysicsWorld::FreeContact(uint32_t index) {
  Contact& c = contacts[index];
  if (c.tracked) {
    RemoveValue(proxies[c.a].contacts, index);
    RemoveValue(proxies[c.b].contacts, index);
    c.tracked = false;
  }
  c.state = ContactState::Free;
  c.exitWhenDone = false;
  ++c.generation;
  freeContacts.push_back(index);
}

void PhysicsWorld::EndContact(uint32_t index, EndMode mode, const Collider* silent) {
  Contact& c = contacts[index];
  // What ending means depends on how much has been told already, so that no exit is told for an
  // enter that was not.
  switch (c.state) {
    case ContactState::Free:
      return;
    case ContactState::Pending:  // never told: nothing to take back
      FreeContact(index);
      return;
    case ContactState::Delivering:  // its enter is being told: the exit follows right after
      if (c.tracked) {
        RemoveValue(proxies[c.a].contacts, index);
        RemoveValue(proxies[c.b].contacts, index);
        c.tracked = false;
      }
      c.exitWhenDone = true;
      return;
    case ContactState::Entered:
      break;
  }
  // Both colliders are fetched and the slot freed before anything is told: game code run by
  // TellExit may reuse the slot or make contacts grow.
  Collider* a = proxies[c.a].collider;
  Collider* b = proxies[c.b].collider;
  FreeContact(index);
  if (mode == EndMode::Queue) events.push_back({0, 0, a, b, false});
  else if (mode == EndMode::Now) TellExit(a, b, silent);
}

void PhysicsWorld::UpdateContacts() {
  // contacts of what moved that have ended
  for (size_t m = 0; m < moved.size(); ++m) {
    const uint32_t i = moved[m];
    if (!proxies[i].live) continue;
    for (size_t k = proxies[i].contacts.size(); k-- > 0;) {
      const uint32_t c = proxies[i].contacts[k];
      const uint32_t other = contacts[c].a == i ? contacts[c].b : contacts[c].a;
      if (!Eligible(i, other) || !Overlap(seen[i].shape, seen[other].shape)) EndContact(c, EndMode::Queue, nullptr);
    }
  }
  // and those that have begun
  for (size_t m = 0; m < moved.size(); ++m) {
    const uint32_t i = moved[m];
    if (!proxies[i].live) continue;
    const Shape& shape = seen[i].shape;
    tree.Query(Padded(shape), [&](uint32_t j) {
      // FindContact keeps a pair in which both sides moved from starting twice, and leaves
      // standing contacts alone.
      if (Eligible(i, j) && FindContact(i, j) < 0 && Overlap(shape, seen[j].shape)) BeginContact(i, j, false);
      return true;
    });
  }
  for (const uint32_t i : moved) proxies[i].moved = false;
  moved.clear();
}

bool PhysicsWorld::Hears(const Collider& collider) {
  const GameObject& o = collider.gameObject();
  return !o.destroyed() && o.activeInHierarchy();
}

void PhysicsWorld::Tell(Collider& to, Collider& other, bool enter) {
  GameObject& o = to.gameObject();
  // by index: a moment may add components
  for (size_t i = 0; i < o.Components().size(); ++i) {
    Component* c = o.Components()[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (enter) c->OnTriggerEnter(other);
    else c->OnTriggerExit(other);
  }
}

void PhysicsWorld::TellExit(Collider* a, Collider* b, const Collider* silent) {
  if (a != silent && Hears(*a)) Tell(*a, *b, false);
  if (b != silent && Hears(*b)) Tell(*b, *a, false);
}

void PhysicsWorld::DispatchEvents() {
  if (dispatching) return;  // a moment that moves a body adds to the events being told
  dispatching = true;
  for (size_t e = 0; e < events.size(); ++e) {
    // Copied, and the size is read afresh in each round, because game code may add events and make
    // the list move in memory.
    const Event ev = events[e];
    if (!ev.enter) {
      TellExit(ev.a, ev.b, nullptr);
      continue;
    }
    {
      Contact& c = contacts[ev.contact];
      if (c.generation != ev.generation || c.state != ContactState::Pending) continue;
      if (proxies[c.a].generation != c.generationA || !proxies[c.a].live || proxies[c.b].generation != c.generationB ||
          !proxies[c.b].live) {
        FreeContact(ev.contact);
        continue;
      }
      // From here an EndContact for this contact only sets exitWhenDone, so the exit cannot
      // overtake the enter.
      c.state = ContactState::Delivering;
    }
    Collider* a = proxies[contacts[ev.contact].a].collider;
    Collider* b = proxies[contacts[ev.contact].b].collider;
    if (Hears(*a)) Tell(*a, *b, true);
    if (Hears(*b)) Tell(*b, *a, true);
    if (contacts[ev.contact].exitWhenDone) {
      FreeContact(ev.contact);
      TellExit(a, b, nullptr);
    } else {
      contacts[ev.contact].state = ContactState::Entered;
    }
  }
  events.clear();
  dispatching = false;
}

// ---- the character body ------------------------------------------------------------------------

void PhysicsWorld::GatherAround(uint32_t self, const Aabb& box, uint32_t mask) {
  nearSolids.clear();
  nearSolidBounds.clear();
  nearTriggers.clear();
  const Component* body = proxies[self].body;
  tree.Query(box, [&](uint32_t i) {
    const Seen& q = seen[i];
    if (i == self || !(q.layerBit & mask) || proxies[i].body == body || IsIgnored(self, i)) return true;
    if (q.trigger) {
      nearTriggers.push_back(i);
    } else {
      nearSolids.push_back(i);
      nearSolidBounds.push_back(q.shape.Bounds().Expanded(kNearPad));
    }
    return true;
  });
}

bool PhysicsWorld::Depenetrate(const CharacterSweep& sweep, Vec3& position) const {
  bool pushed = false;
  for (int pass = 0; pass < kMaxDepenetration; ++pass) {
    bool any = false;
    const Vec3 half = kUp * sweep.halfHeight;
    for (size_t k = 0; k < nearSolids.size(); ++k) {
      // apart: nothing to push out of
      if (!nearSolidBounds[k].Overlaps(Aabb{position - half, position + half}.Expanded(sweep.reach))) continue;
      const uint32_t i = nearSolids[k];
      Vec3 n;
      const float gap = Separation(seen[i].shape, position - kUp * sweep.halfHeight,
                                   position + kUp * sweep.halfHeight, sweep.reach, n);
      if (gap >= -1e-4f) continue;
      position -= n * gap;
      any = pushed = true;
    }
    if (!any) break;
  }
  return pushed;
}

bool PhysicsWorld::SweepSolids(const CharacterSweep& sweep, const Vec3& position, const Vec3& dir, float length,
                               ShapeHit& hit) const {
  const Vec3 a = position - kUp * sweep.halfHeight, b = position + kUp * sweep.halfHeight;
  // a solid the skin has sunk into still blocks; one the capsule itself is inside is left to
  // Depenetrate, so that a body stuck in a wall can get out of it
  const SweepRule rule{-sweep.skin, kMinApproach};
  bool found = false;
  float reach = length;
  const Vec3 along = dir * length;
  const Aabb swept = Aabb{glm::min(a, a + along), glm::max(b, b + along)}.Expanded(sweep.reach);
  for (size_t k = 0; k < nearSolids.size(); ++k) {
    if (!nearSolidBounds[k].Overlaps(swept)) continue;  // out of the sweep's way
    const uint32_t i = nearSolids[k];
    ShapeHit h;
    if (CastCapsule(seen[i].shape, a, b, sweep.reach, dir, reach, h, rule) && (!found || h.distance < reach)) {
      hit = h;
      reach = h.distance;
      found = true;
    }
  }
  return found;
}

Vec3 PhysicsWorld::Slide(const CharacterSweep& sweep, Vec3 position, const Vec3& motion, CollisionFlags as,
                         CollisionFlags& flags, bool& blocked, MovePath& path, int slides, Vec3* contact) const {
  Vec3 planes[kMaxSlides];
  int planeCount = 0;
  Vec3 remaining = motion;
  for (int i = 0; i < std::min(slides, kMaxSlides); ++i) {
    const float length = glm::length(remaining);
    if (length <= 1e-6f) break;
    const Vec3 dir = remaining / length;
    ShapeHit hit;
    if (!SweepSolids(sweep, position, dir, length, hit)) {
      position += remaining;
      path.Add(position);
      break;
    }
    position += dir * hit.distance;
    path.Add(position);
    if (contact) *contact = hit.point;
    flags |= as;
    blocked = true;
    // Only the unused part is clipped: a motion 1 long stopped at 0.4 has 0.6 left to slide. The
    // new plane joins the list afterwards, since ClipToPlanes takes it apart from those met
    // before.
    remaining = ClipToPlanes(dir * (length - hit.distance), hit.normal, planes, planeCount, motion);
    if (planeCount < kMaxSlides) planes[planeCount++] = hit.normal;
  }
  return position;
}

CollisionFlags PhysicsWorld::MoveCharacter(CharacterController& controller, const Vec3& motion) {
  const uint32_t self = static_cast<uint32_t>(controller.proxy);
  // wherever the object is now, teleported or not, is where this move starts
  Refresh(self, false);
  const Shape start = seen[self].shape;
  const float skin = std::max(controller.skinWidth, 0.0f);
  const float stepOffset = std::max(controller.stepOffset, 0.0f);
  const CharacterSweep sweep{start.halfHeight, start.radius + skin, skin};
  // With a motion 0.5 long, stepOffset 0.3 and skinWidth 0.08 this is 0.5 + 0.3 + 0.08 + 0.1 =
  // 0.98, so the plain move and the step attempt can share one gathering.
  const float reach = glm::length(motion) + stepOffset + skin + kGatherMargin;
  GatherAround(self, start.Bounds().Expanded(reach), controller.collisionMask);

  MovePath path;
  Vec3 position = start.center;
  path.Add(position);
  if (Depenetrate(sweep, position)) {
    path.Add(position);
    // A push longer than the spare margin may bring solids into reach that the first gathering did
    // not cover.
    if (glm::length(position - start.center) > kGatherMargin) {
      Shape pushed = start;
      pushed.center = position;
      GatherAround(self, pushed.Bounds().Expanded(reach), controller.collisionMask);
    }
  }

  // sideways first, then up or down (a fall, or a jump)
  const Vec3 vertical = kUp * glm::dot(motion, kUp);
  // The split also decides the flags: whatever stops this part counts as Sides, even a slope, and
  // the vertical part reports Above or Below by its direction.
  const Vec3 lateral = motion - vertical;
  auto upOrDown = [&](const Vec3& from, const Vec3& by, CollisionFlags& flags, MovePath& p, int slides,
                      Vec3* contact) {
    if (glm::dot(by, by) <= 1e-12f) return from;
    bool touched = false;
    const CollisionFlags as = glm::dot(by, kUp) > 0 ? CollisionFlags::Above : CollisionFlags::Below;
    return Slide(sweep, from, by, as, flags, touched, p, slides, contact);
  };
  CollisionFlags flags = CollisionFlags::None;
  bool blocked = false;
  MovePath plainPath;
  const Vec3 side = glm::dot(lateral, lateral) > 1e-12f
                        ? Slide(sweep, position, lateral, CollisionFlags::Sides, flags, blocked, plainPath)
                        : position;
  const Vec3 plain = upOrDown(side, vertical, flags, plainPath, kMaxSlides, nullptr);
  Vec3 end = plain;
  if (blocked && stepOffset > 0) {
    // a ledge up to stepOffset high is climbed: rise, go across, come down. It counts only if
    // it gets further and ends higher than the plain move, or it was no step at all.
    MovePath stepPath;
    CollisionFlags stepFlags = CollisionFlags::None;
    bool unused = false;
    const Vec3 raised = Slide(sweep, position, kUp * stepOffset, CollisionFlags::Above, stepFlags, unused, stepPath);
    const float rise = glm::dot(raised - position, kUp);
    if (rise > 1e-4f) {
      const Vec3 across = Slide(sweep, raised, lateral, CollisionFlags::Sides, stepFlags, unused, stepPath);
      if (AcrossLength(across - raised, kUp) > AcrossLength(side - position, kUp) + 1e-4f) {
        // it lands where it first touches (sliding would take it back off the ledge's edge),
        // and only on something no higher than stepOffset above its feet
        Vec3 contact(std::numeric_limits<float>::infinity());
        // Comes down by the rise on top of the move's own vertical part: a rise of 0.3 with a fall
        // of 0.1 gives 0.4 downwards.
        const Vec3 landed = upOrDown(across, vertical - kUp * rise, stepFlags, stepPath, 1, &contact);
        const Vec3 feet = start.center - kUp * (start.halfHeight + sweep.reach);
        // If the way down touched nothing, contact is still infinite and the height test fails,
        // also where infinity times zero makes it NaN.
        if (glm::dot(contact - feet, kUp) <= stepOffset + 1e-4f && glm::dot(landed - plain, kUp) > 1e-4f) {
          end = landed;
          flags = stepFlags;
          plainPath = stepPath;
        }
      }
    }
  }
  // The chosen path, plain or step, is joined to the start and the push out of solids, so triggers
  // are tested along the way really taken.
  for (int i = 0; i < plainPath.count; ++i) path.Add(plainPath.points[i]);
  position = end;

  Transform& t = controller.transform();
  // Adds the capsule's displacement rather than its new center, since the center may lie off the
  // object's position.
  t.SetPosition(t.position() + (position - start.center));
  Refresh(self, false);
  // Set before the events, so that a handler reading isGrounded sees this move. nearTriggers has
  // likewise been used up by then, as a Move made from a handler gathers anew.
  controller.lastFlags = flags;
  UpdateCharacterContacts(self, path);
  DispatchEvents();
  return flags;
}

bool PhysicsWorld::TouchedAlong(const Shape& trigger, const MovePath& path, float halfHeight, float radius) const {
  const Vec3 half = kUp * halfHeight;
  // Tests each stop, then sweeps the leg to the next one, so that a thin volume is found even when
  // the capsule is clear of it at both ends. The last stop has no leg after it.
  for (int i = 0; i < path.count; ++i) {
    const Vec3& p = path.points[i];
    if (OverlapCapsule(trigger, p - half, p + half, radius)) return true;
    if (i + 1 == path.count) break;
    const Vec3 step = path.points[i + 1] - p;
    const float length = glm::length(step);
    ShapeHit hit;
    if (length > 1e-6f && CastCapsule(trigger, p - half, p + half, radius, step / length, length, hit)) return true;
  }
  return false;
}

void PhysicsWorld::UpdateCharacterContacts(uint32_t self, const MovePath& path) {
  const Shape& body = seen[self].shape;
  // the volumes this move has left get that one exit: a path that began inside them is no
  // pass-through, which would tell them a second enter and exit
  leftBehind.clear();
  for (size_t k = proxies[self].contacts.size(); k-- > 0;) {
    const uint32_t c = proxies[self].contacts[k];
    const uint32_t other = contacts[c].a == self ? contacts[c].b : contacts[c].a;
    if (Eligible(self, other) && Overlap(body, seen[other].shape)) continue;
    leftBehind.push_back(other);
    EndContact(c, EndMode::Queue, nullptr);
  }
  // Volumes still touched keep their contact. Of the rest, one overlapped at the end gets a
  // lasting contact, and one only crossed on the way gets an enter and an exit together.
  for (const uint32_t i : nearTriggers) {
    if (!Eligible(self, i) || FindContact(self, i) >= 0) continue;
    if (Overlap(body, seen[i].shape)) BeginContact(self, i, false);
    else if (std::find(leftBehind.begin(), leftBehind.end(), i) == leftBehind.end() &&
             TouchedAlong(seen[i].shape, path, body.halfHeight, body.radius))
      BeginContact(self, i, true);
  }
}

}  // namespace engine
