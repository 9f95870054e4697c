/*
 * Checks what rays, sphere and capsule casts and overlaps report about the colliders in a world.
 * Hand-made scenes come first, with distances that can be worked out on paper: moved and
 * switched-off colliders, filters, casts from inside a body, full buffers. A large random scene
 * then compares the world's answers with a plain loop over the same shapes. The last test changes
 * one property at a time and checks that queries notice it after a step and not before.
 */
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/PhysicsScene.h"

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts from its own empty world and
// can call the scene's builders directly.
class PhysicsWorldQueries : public testing::Test, protected PhysicsScene {};

TEST_F(PhysicsWorldQueries, ColliderFollowsItsObjectTurnedAndScaled) {
  GameObject& parent = Object("parent", Vec3(10, 0, 0), Euler(0, 90, 0));
  parent.transform().SetLocalScale(Vec3(2));
  // The position and rotation given here are replaced by the local ones just below, which are what
  // the expected numbers rest on.
  GameObject& child = Object("child", Vec3(0), Identity(), 0, &parent);
  child.transform().SetLocalRotation(Identity());     // turned with the parent
  child.transform().SetLocalPosition(Vec3(0, 0, 1));  // one unit ahead of the parent: world +x
  auto& box = child.AddComponent<BoxCollider>(Vec3(1, 1, 0.5f));
  // Made without the Box helper, so the sync that the helper would do is done by hand before the
  // first query.
  box.SyncTransform();

  // centre at (12, 0, 0); the box's depth (0.5 x 2) now lies along world x
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(Vec3(20, 0, 0), Vec3(-1, 0, 0), hit));
  // The parent's scale of 2 doubles the offset, 10 + 1 x 2 = 12, and the depth, 0.5 x 2 = 1. The
  // face towards the ray is half a depth nearer: 12 + 0.5.
  EXPECT_NEAR(hit.point.x, 12.5f, 1e-4f);
  EXPECT_EQ(hit.collider, &box);
  ASSERT_TRUE(physics.Raycast(Vec3(12, 0, 20), Vec3(0, 0, -1), hit));
  // Across the depth the box is 1 x 2 = 2 wide, so its face is 1 from the centre.
  EXPECT_NEAR(hit.point.z, 1.0f, 1e-4f);

  // a move between steps is seen from the next step on
  parent.transform().SetPosition(Vec3(30, 0, 0));
  // The ray still hits the shape left at x 12. At its new place near x 32 the box would lie behind
  // this ray, which starts at 20 and runs towards -x.
  EXPECT_TRUE(physics.Raycast(Vec3(20, 0, 0), Vec3(-1, 0, 0), 100));
  Step();
  ASSERT_TRUE(physics.Raycast(Vec3(20, 0, 0), Vec3(1, 0, 0), hit));
  // The centre is now 30 + 2 = 32 and the ray comes from the other side, so it meets 32 - 0.5.
  EXPECT_NEAR(hit.point.x, 31.5f, 1e-4f);
}

// No step runs in this test: switching off and on, by component or by object, has to reach the
// queries at once.
TEST_F(PhysicsWorldQueries, SwitchedOffCollidersLeaveTheQueries) {
  auto& box = Box("box", Vec3(0), Vec3(1));
  const Vec3 from(0, 5, 0), down(0, -1, 0);
  ASSERT_TRUE(physics.Raycast(from, down));

  box.SetEnabled(false);
  EXPECT_FALSE(physics.Raycast(from, down));
  box.SetEnabled(true);
  EXPECT_TRUE(physics.Raycast(from, down));

  box.gameObject().SetActive(false);
  EXPECT_FALSE(physics.Raycast(from, down));
  EXPECT_EQ(physics.colliderCount(), 0u);
  box.gameObject().SetActive(true);
  EXPECT_TRUE(physics.Raycast(from, down));

  world.Destroy(box.gameObject());
  // Asked before the flush: a destroyed object must be out of the queries as soon as Destroy
  // returns.
  EXPECT_FALSE(physics.Raycast(from, down));
  world.FlushDestroyed();
  EXPECT_EQ(physics.colliderCount(), 0u);
}

// Two stacked floors, the upper one a trigger on layer 3: what each mask and trigger choice sees.
struct FilterCase {
  std::string name;
  uint32_t mask;
  QueryTriggers triggers;
  // Matters where triggers is UseGlobal; the other two choices must win over it.
  bool hitTriggersByDefault;
  const char* expected;  // the name of the collider hit, or "" for none
};

// GoogleTest finds this by argument lookup and shows the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class PhysicsWorldFilters : public testing::TestWithParam<FilterCase>, protected PhysicsScene {};

TEST_P(PhysicsWorldFilters, MaskAndTriggerChoiceDecideWhatIsSeen) {
  const FilterCase& c = GetParam();
  // The three floors lie at heights 2, 0 and -2 under one downward ray. From y 5 with a reach of
  // 10 it gets to -5, past them all, so the filters alone decide which is hit first.
  Box("trigger", Vec3(0, 2, 0), Vec3(4, 0.2f, 4), Identity(), 3, true);
  Box("floor", Vec3(0, 0, 0), Vec3(4, 0.2f, 4), Identity(), 5);
  Box("hidden", Vec3(0, -2, 0), Vec3(4, 0.2f, 4), Identity(), LayerMask::IgnoreRaycast);
  physics.queriesHitTriggers = c.hitTriggersByDefault;

  RaycastHit hit;
  const bool ray = physics.Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), hit, 10, c.mask, c.triggers);
  // The hit is read only when the cast reports one; a miss compares as the empty name.
  EXPECT_EQ(ray ? hit.gameObject().name : "", c.expected);
  RaycastHit sphereHit;
  const bool sphere = physics.SphereCast(Vec3(0, 5, 0), 0.5f, Vec3(0, -1, 0), sphereHit, 10, c.mask, c.triggers);
  EXPECT_EQ(sphere ? sphereHit.gameObject().name : "", c.expected);
  std::array<Collider*, 4> found{};
  // The sphere spans y 1.5 to 2.5 and the floor's top is at 0.1, so the trigger is the one
  // collider it can touch. Being the topmost, it is also the cast's answer whenever it is seen, so
  // the count follows from the expected name.
  const size_t n = physics.OverlapSphere(Vec3(0, 2, 0), 0.5f, found, c.mask, c.triggers);
  EXPECT_EQ(n, std::string(c.expected) == "trigger" ? 1u : 0u);
  EXPECT_EQ(physics.CheckSphere(Vec3(0, 2, 0), 0.5f, c.mask, c.triggers), std::string(c.expected) == "trigger");
}

// The first four cases keep one mask and vary the trigger choice; Ignore and Collide are each
// paired with the opposite global setting, to show that they override it. The last four accept
// triggers and vary the mask.
INSTANTIATE_TEST_SUITE_P(
    Queries, PhysicsWorldFilters,
    testing::Values(FilterCase{"DefaultSeesTriggers", LayerMask::DefaultRaycast, QueryTriggers::UseGlobal, true, "trigger"},
                    FilterCase{"GlobalSwitchedOff", LayerMask::DefaultRaycast, QueryTriggers::UseGlobal, false, "floor"},
                    FilterCase{"IgnoreTriggers", LayerMask::DefaultRaycast, QueryTriggers::Ignore, true, "floor"},
                    FilterCase{"CollideOverridesGlobal", LayerMask::DefaultRaycast, QueryTriggers::Collide, false, "trigger"},
                    FilterCase{"OnlyLayerFive", LayerMask::Of(5), QueryTriggers::Collide, true, "floor"},
                    FilterCase{"OnlyLayerThree", LayerMask::Of(3), QueryTriggers::Collide, true, "trigger"},
                    FilterCase{"IgnoreRaycastLayerNeedsAskingFor", LayerMask::Of(LayerMask::IgnoreRaycast),
                               QueryTriggers::Collide, true, "hidden"},
                    FilterCase{"NoLayers", 0, QueryTriggers::Collide, true, ""}));

TEST_F(PhysicsWorldQueries, ACastFromInsideABodySeesWhatLiesBeyondIt) {
  // the runner's own capsule around the cast's start, the floor below
  Capsule("body", Vec3(0, 1, 0), 0.5f, 2);
  Box("floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
  RaycastHit hit;
  // The mask takes in all layers, so the body is passed over because the ray starts inside it and
  // not because of its layer. The floor's top is at y 0, half a unit below the start.
  ASSERT_TRUE(physics.Raycast(Vec3(0, 0.5f, 0), Vec3(0, -1, 0), hit, 10, LayerMask::All));
  EXPECT_EQ(hit.gameObject().name, "floor");
  EXPECT_NEAR(hit.distance, 0.5f, 1e-5f);
  ASSERT_TRUE(physics.SphereCast(Vec3(0, 1, 0), 0.4f, Vec3(0, -1, 0), hit, 2, LayerMask::All));
  EXPECT_EQ(hit.gameObject().name, "floor");
  // The sphere touches the floor when its centre is one radius above it, so it travels 1 - 0.4.
  EXPECT_NEAR(hit.distance, 0.6f, 1e-5f);
}

TEST_F(PhysicsWorldQueries, OverlapsFillTheBufferAndStopAtItsEnd) {
  for (int i = 0; i < 5; ++i) Sphere("near", Vec3(static_cast<float>(i) * 0.1f, 0, 0), 0.5f);
  Sphere("far", Vec3(5, 0, 0), 0.5f);
  std::array<Collider*, 3> three{};
  // Five spheres are in reach, yet the result is the number written, which the buffer's size caps
  // at 3.
  EXPECT_EQ(physics.OverlapSphere(Vec3(0), 1, three), 3u);
  std::vector<Collider*> all;
  physics.OverlapSphere(Vec3(0), 1, all);
  EXPECT_EQ(all.size(), 5u);
  // The vector still holds five entries from the last call; one entry afterwards shows that the
  // query replaces its contents and doesn't append.
  physics.OverlapSphere(Vec3(5, 0, 0), 0.1f, all);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->gameObject().name, "far");
  // This sphere spans x 1.5 to 3.5, in the gap between the near group, which ends at 0.9, and the
  // far one, which starts at 4.5.
  EXPECT_FALSE(physics.CheckSphere(Vec3(2.5f, 0, 0), 1));
}

TEST_F(PhysicsWorldQueries, ClosestOfSeveralAlongTheRayWins) {
  // The farthest is made first, so taking the first collider made would give the wrong answer.
  Box("far", Vec3(0, 0, 9), Vec3(1));
  Sphere("near", Vec3(0, 0, 4), 0.5f);
  Capsule("middle", Vec3(0, 0, 6), 0.5f, 3, Euler(90, 0, 0));  // lying along z: its end faces the ray
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(Vec3(0), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.gameObject().name, "near");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
  // from inside the capsule (z 4.5 to 7.5) the ray sees only what lies beyond it
  ASSERT_TRUE(physics.Raycast(Vec3(0, 0, 5), Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.gameObject().name, "far");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
  ASSERT_TRUE(physics.CapsuleCast(Vec3(0, -0.5f, 0), Vec3(0, 0.5f, 0), 0.25f, Vec3(0, 0, 1), hit));
  EXPECT_EQ(hit.gameObject().name, "near");
  // The upright capsule meets the ball with its middle, when the centres are 0.5 + 0.25 apart: 4 -
  // 0.75 = 3.25.
  EXPECT_NEAR(hit.distance, 3.25f, 1e-4f);
}

TEST_F(PhysicsWorldQueries, BroadphaseStaysShallowOnALongTrack) {
  // Pieces added in order along one line are the hard case for a tree: without rebalancing it
  // could grow into a chain about as deep as the number of pieces.
  for (int i = 0; i < 4000; ++i) Box("piece", Vec3(0, 0, static_cast<float>(i) * 1.5f), Vec3(1));
  EXPECT_EQ(physics.colliderCount(), 4000u);
  // log2(4000) is about 11.97 and is cut to 11, so the tree may be at most 2 x 11 + 2 = 24 high.
  EXPECT_LE(physics.broadphase().Height(), 2 * static_cast<int>(std::log2(4000.0)) + 2);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(Vec3(0, 5, 3000), Vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

// ---- the cross-check ----------------------------------------------------------------------------

// The reference: every collider, one by one, through the same shapes, no broadphase.
struct BruteForce {
  // Held by reference: the list has to outlive this struct. The trigger setting beside it is a
  // copy, taken when the struct is made.
  const std::vector<Collider*>& colliders;
  bool queriesHitTriggers;

  bool Sees(const Collider& c, uint32_t mask, QueryTriggers triggers) const {
    const bool withTriggers = triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
    // A character controller counts as solid even with its trigger flag set.
    const bool trigger = c.isTrigger && !dynamic_cast<const CharacterController*>(&c);
    return c.registered() && (LayerMask::Of(c.gameObject().layer()) & mask) && (withTriggers || !trigger);
  }
  // Tries each visible collider at the full reach and keeps the nearest hit. On a tie the earlier
  // one stays, and best is left untouched when nothing is hit.
  template <class Cast>
  bool Closest(uint32_t mask, QueryTriggers triggers, float maxDistance, Cast cast, RaycastHit& best) const {
    bool found = false;
    for (Collider* c : colliders) {
      ShapeHit h;
      if (!Sees(*c, mask, triggers) || !cast(c->worldShape(), maxDistance, h)) continue;
      if (!found || h.distance < best.distance) best = {c, h.point, h.normal, h.distance};
      found = true;
    }
    return found;
  }
  void Overlap(const Vec3& center, float radius, uint32_t mask, QueryTriggers triggers, std::vector<Collider*>& out) const {
    out.clear();
    for (Collider* c : colliders)
      if (Sees(*c, mask, triggers) && OverlapSphere(c->worldShape(), center, radius)) out.push_back(c);
  }
};

// Compares the world's answer with the reference. The assertion leaves only this helper, so the
// calling loop has to look for failures itself.
void ExpectSameHit(bool got, const RaycastHit& hit, bool want, const RaycastHit& ref, int query) {
  ASSERT_EQ(got, want) << "query " << query;
  if (!got) return;
  EXPECT_NEAR(hit.distance, ref.distance, 1e-4f) << "query " << query;
  // two colliders at the same distance may both be right; otherwise the hits are the same
  if (hit.collider == ref.collider) {
    EXPECT_NEAR(glm::distance(hit.point, ref.point), 0.0f, 1e-4f) << "query " << query;
    EXPECT_NEAR(glm::distance(hit.normal, ref.normal), 0.0f, 1e-4f) << "query " << query;
  }
}

TEST_F(PhysicsWorldQueries, TenThousandRandomQueriesAgreeWithBruteForce) {
  // A fixed seed, so that a failing query number can be met again in the next run.
  std::mt19937 rng(2024);
  std::uniform_real_distribution<float> u(0, 1);
  auto range = [&](float lo, float hi) { return lo + (hi - lo) * u(rng); };
  auto randomTurn = [&] { return Euler(range(0, 360), range(0, 360), range(0, 360)); };

  // a scene of mixed colliders, some under turned and scaled parents, some triggers
  std::vector<Collider*> colliders;
  std::vector<GameObject*> movers;
  // 30 groups of 50 make 1500 colliders, with shapes taken in turn and layers from 0 to 5.
  for (int g = 0; g < 30; ++g) {
    GameObject& group = Object("group", Vec3(range(-40, 40), range(-5, 5), range(-40, 40)), randomTurn());
    group.transform().SetLocalScale(Vec3(range(0.5f, 2.0f)));
    for (int i = 0; i < 50; ++i) {
      GameObject& o = Object("c", Vec3(0), Identity(), static_cast<int>(range(0, 6)), &group);
      o.transform().SetLocalPosition(Vec3(range(-8, 8), range(-3, 3), range(-8, 8)));
      o.transform().SetLocalRotation(randomTurn());
      Collider* c;
      switch (i % 3) {
        case 0: c = &o.AddComponent<BoxCollider>(Vec3(range(0.1f, 3), range(0.1f, 3), range(0.1f, 3))); break;
        case 1: c = &o.AddComponent<SphereCollider>(range(0.1f, 1.5f)); break;
        // The last argument runs through 0, 1 and 2: for i = 8, 8 % 5 is 3 and 3 % 3 is 0.
        default: c = &o.AddComponent<CapsuleCollider>(range(0.1f, 0.8f), range(0.5f, 4), Vec3(0), i % 5 % 3); break;
      }
      c->isTrigger = u(rng) < 0.15f;
      colliders.push_back(c);
      if (u(rng) < 0.3f) movers.push_back(&o);
    }
  }
  // The flags and local places were set after the colliders were added, so everything is synced
  // before the first step.
  physics.SyncTransforms();
  Step();
  // the tree follows objects that move, so move a share of them and let a step see it
  for (GameObject* o : movers) o->transform().SetLocalPosition(o->transform().localPosition() + Vec3(range(-3, 3), range(-3, 3), range(-3, 3)));
  Step();

  const BruteForce reference{colliders, physics.queriesHitTriggers};
  std::vector<Collider*> got, want;
  const uint32_t masks[] = {LayerMask::All, LayerMask::DefaultRaycast, LayerMask::Of(1) | LayerMask::Of(4), 0x2Au};
  // The mask and trigger choice repeat every 12 queries and the kind of query every 5. As 12 and 5
  // share no factor, 60 queries in a row cover every combination. Query 7 takes mask 3, trigger
  // value 1 and a sphere cast.
  for (int q = 0; q < 10000; ++q) {
    const Vec3 origin(range(-60, 60), range(-15, 15), range(-60, 60));
    const Vec3 dir = glm::normalize(Vec3(range(-1, 1), range(-1, 1), range(-1, 1)));
    const float maxDistance = u(rng) < 0.2f ? PhysicsWorld::kInfiniteDistance : range(0, 40);
    const uint32_t mask = masks[q % 4];
    const QueryTriggers triggers = static_cast<QueryTriggers>(q / 4 % 3);
    RaycastHit hit, ref;
    switch (q % 5) {
      case 0: {
        const bool a = physics.Raycast(origin, dir, hit, maxDistance, mask, triggers);
        const bool b = reference.Closest(mask, triggers, maxDistance,
                                         [&](const Shape& s, float m, ShapeHit& h) { return CastRay(s, origin, dir, m, h); }, ref);
        ExpectSameHit(a, hit, b, ref, q);
        break;
      }
      case 1:
      case 2: {
        const float r = range(0.05f, 1.0f);
        const bool a = physics.SphereCast(origin, r, dir, hit, maxDistance, mask, triggers);
        const bool b = reference.Closest(mask, triggers, maxDistance, [&](const Shape& s, float m, ShapeHit& h) {
          return CastSphere(s, origin, r, dir, m, h);
        }, ref);
        ExpectSameHit(a, hit, b, ref, q);
        break;
      }
      case 3: {
        const float r = range(0.1f, 0.6f);
        // The second end lies up to 2 away in a random direction, so short capsules that are
        // almost spheres are tried too.
        const Vec3 p1 = origin, p2 = origin + glm::normalize(Vec3(range(-1, 1), range(-1, 1), range(-1, 1))) * range(0, 2);
        const bool a = physics.CapsuleCast(p1, p2, r, dir, hit, maxDistance, mask, triggers);
        const bool b = reference.Closest(mask, triggers, maxDistance, [&](const Shape& s, float m, ShapeHit& h) {
          return CastCapsule(s, p1, p2, r, dir, m, h);
        }, ref);
        ExpectSameHit(a, hit, b, ref, q);
        break;
      }
      default: {
        const float r = range(0.1f, 6.0f);
        physics.OverlapSphere(origin, r, got, mask, triggers);
        reference.Overlap(origin, r, mask, triggers, want);
        // The world and the plain loop may list the same colliders in different orders, so both
        // lists are sorted before they are compared.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << "query " << q;
        EXPECT_EQ(physics.CheckSphere(origin, r, mask, triggers), !want.empty()) << "query " << q;
        break;
      }
    }
    if (testing::Test::HasFailure()) break;  // one clear report beats ten thousand
  }
}

}  // namespace

namespace {

// A still collider keeps its shape from step to step; whatever it is made from that changes
// between two steps (its own place, a parent's, its fields, layer or trigger flag) is seen
// from the next step on, by every kind of collider.
TEST_F(PhysicsWorldQueries, EachStepSeesWhatChangedInAColliderOrAboveIt) {
  GameObject& holder = Object("holder", Vec3(0));
  GameObject& piece = Object("piece", Vec3(0), Identity(), 0, &holder);
  auto& box = piece.AddComponent<BoxCollider>(Vec3(1));
  GameObject& ball = Object("ball", Vec3(0, 0, 10), Identity(), 0, &holder);
  auto& sphere = ball.AddComponent<SphereCollider>(0.5f);
  GameObject& post = Object("post", Vec3(0, 0, 20), Identity(), 0, &holder);
  auto& capsule = post.AddComponent<CapsuleCollider>(0.5f, 2.0f);
  Step();

  // where a ray down from high above meets each, and whether it is seen at all
  auto top = [&](const Vec3& at, uint32_t mask = LayerMask::DefaultRaycast) {
    RaycastHit hit;
    // The ray reaches from 50 above to 50 below the given point, so -99 can't be a real height and
    // stands for a miss. Triggers are ignored, which makes a box turned into one vanish.
    return physics.Raycast(at + Vec3(0, 50, 0), Vec3(0, -1, 0), hit, 100, mask, QueryTriggers::Ignore) ? hit.point.y
                                                                                                     : -99.0f;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
    Vec3 at;
    float before, after;
  };
  // Heights of the top surface before and after. Doubling the holder's scale lifts the box's top
  // from 0.5 to 1 and leaves it under the ray, as it sits at the holder's origin. A capsule of
  // height 4 reaches 2 up; laid on its side it reaches only its radius, 0.5.
  const Change changes[] = {
      {"nothing", [] {}, Vec3(0), 0.5f, 0.5f},
      {"the piece's own place", [&] { piece.transform().SetLocalPosition({0, 1, 0}); }, Vec3(0), 0.5f, 1.5f},
      {"its holder's place", [&] { holder.transform().SetLocalPosition({0, 2, 0}); }, Vec3(0, 0, 10), 0.5f, 2.5f},
      {"its holder's scale", [&] { holder.transform().SetLocalScale(Vec3(2)); }, Vec3(0), 0.5f, 1.0f},
      {"a box's size", [&] { box.size = Vec3(1, 3, 1); }, Vec3(0), 0.5f, 1.5f},
      {"a sphere's radius", [&] { sphere.radius = 1.5f; }, Vec3(0, 0, 10), 0.5f, 1.5f},
      {"a sphere's centre", [&] { sphere.center = Vec3(0, 2, 0); }, Vec3(0, 0, 10), 0.5f, 2.5f},
      {"a capsule's height", [&] { capsule.height = 4; }, Vec3(0, 0, 20), 1.0f, 2.0f},
      {"a capsule's axis", [&] { capsule.direction = 0; }, Vec3(0, 0, 20), 1.0f, 0.5f},
      {"a piece's trigger flag", [&] { box.isTrigger = true; }, Vec3(0), 0.5f, -99.0f},
      {"a piece's layer", [&] { piece.SetLayer(LayerMask::IgnoreRaycast); }, Vec3(0), 0.5f, -99.0f},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // each case starts from the same standing pieces
    holder.transform().SetLocalPosition(Vec3(0));
    // These resets cover every property that a case changes. A new case that touches another one
    // needs its reset here too, or it leaks into the cases after it.
    holder.transform().SetLocalScale(Vec3(1));
    piece.transform().SetLocalPosition(Vec3(0));
    piece.SetLayer(0);
    box.size = Vec3(1);
    box.isTrigger = false;
    sphere.radius = 0.5f;
    sphere.center = Vec3(0);
    capsule.height = 2;
    capsule.direction = 1;
    // The restored values reach the queries only with a step, so one runs before the first check.
    Step();
    EXPECT_NEAR(top(c.at), c.before, 1e-4f);
    c.apply();
    EXPECT_NEAR(top(c.at), c.before, 1e-4f);  // queries see the last step's shapes
    Step();
    EXPECT_NEAR(top(c.at), c.after, 1e-4f);
    // Nothing changed since the last step, so this one must neither lose the new shape nor fall
    // back to the old.
    Step();
    EXPECT_NEAR(top(c.at), c.after, 1e-4f);  // and keep them
  }
}

}  // namespace
