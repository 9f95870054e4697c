// The runner's physics queries on a long track, ours beside Bullet's collision world on the
// same boxes: a staircase of 1,000 modules (a floor and an obstacle each, the modules of every
// other straight run turned a quarter), and per query a spot on the track where the runner
// could stand. Names: Physics/Ours/<Query> and Physics/Bullet/<Query>; at the end a table
// gives how many times faster ours is. allocs is heap allocations per query.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

constexpr int kModules = 1000;
constexpr float kModuleLength = 4.5f;
constexpr int kGroundLayer = 8;
constexpr int kObjectLayer = 9;
// Run wraps its index with i & (kSamples - 1), which works only for a power of two: 1024 & 1023 is
// 0, so the samples start over.
constexpr size_t kSamples = 1024;  // a power of two
// the runner: radius 0.5, 2 high, its feet at the object; skin and step as in the game
constexpr float kRadius = 0.5f, kHeight = 2.0f, kSkin = 0.08f, kStepOffset = 0.3f;
const Vec3 kDown(0, -1, 0);

struct Sample {
  Vec3 feet;     // standing on a floor, its skin above it
  Vec3 forward;  // the module's heading
};

btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }

// ---- the same collide-and-slide on Bullet's sweeps, for the move --------------------------------

class BulletMover {
 public:
  // Bullet's capsule height is the length between its two end spheres, not the whole height. That
  // makes it 1.0 here with a radius of 0.58, so the shape is 2.16 high in all: the runner's 2 plus
  // the skin of 0.08 at either end. The world is held by reference and must outlive the mover.
  BulletMover(btCollisionWorld& world)
      : world(world), shape(kRadius + kSkin, kHeight - 2 * kRadius) {
    probe.setCollisionShape(&shape);
  }

  // Moves a capsule centred at centre as our character body does: out of what it is sunk in,
  // sideways (with the step up when blocked), then down.
  btVector3 Move(btVector3 centre, const btVector3& motion) {
    // Goes first so that the sweeps below start from a spot outside the boxes, as far as the
    // passes manage it.
    Depenetrate(centre);
    const btVector3 up(0, 1, 0);
    const btVector3 vertical = up * motion.dot(up);
    const btVector3 lateral = motion - vertical;
    // Slide only ever sets this flag, so it gathers both slides: being stopped by a wall or by the
    // floor leads to the step attempt.
    bool blocked = false;
    const btVector3 side = lateral.length2() > 1e-12f ? Slide(centre, lateral, blocked, 4) : centre;
    btVector3 end = Slide(side, vertical, blocked, 4);
    if (blocked) {
      bool unused = false;
      // The step is a second try from the same start: up by at most kStepOffset, across by the
      // whole sideways motion, then down again.
      const btVector3 raised = Slide(centre, up * kStepOffset, unused, 4);
      const btVector3 across = Slide(raised, lateral, unused, 4);
      // The drop is the wanted fall plus the climb really made, which a ceiling may have cut
      // short. With a fall of 0.2 and a full climb of 0.3 it is 0.5 down. One slide is allowed, so
      // the capsule stops where it lands and doesn't slide on.
      const btVector3 landed = Slide(across, vertical - up * (raised - centre).dot(up), unused, 1);
      // The step counts only if it ends higher than the plain slide did. On a flat floor both end
      // at the same height and the plain result stays.
      if ((landed - end).dot(up) > 1e-4f) end = landed;
    }
    return end;
  }

 private:
  // Blocks only where the sweep closes in on a surface, like ours: a capsule sliding along a
  // floor it touches would otherwise stop at once.
  struct Sweep : btCollisionWorld::ClosestConvexResultCallback {
    Sweep(const btVector3& from, const btVector3& to, const btVector3& dir)
        : ClosestConvexResultCallback(from, to), dir(dir) {}
    // The normal is brought into world space first, since dir is a world direction. Returning 1
    // without calling the base leaves the closest hit as it was, so the surface is passed over.
    // Walking level over a floor gives a dot product of 0 and is ignored; falling straight onto it
    // gives -1 and is kept.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
      const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      if (n.dot(dir) > -1e-3f) return 1;
      return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    btVector3 dir;
  };
  struct Push : btCollisionWorld::ContactResultCallback {
    // Called for each contact point, and the pushes add up. The normal on B points towards A, so
    // it is flipped when the probe is B and then leads out of the box either way. The distance is
    // negative when sunk in: at -0.02 the push grows by 0.02 along the normal.
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      if (cp.getDistance() < -1e-4f) {
        const btVector3 n = a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        push -= n * cp.getDistance();
      }
      return 0;
    }
    // Must be set before contactTest, as the direction of every push is decided by comparing with
    // it.
    const btCollisionObject* probe = nullptr;
    btVector3 push{0, 0, 0};
  };

  // Takes several passes because being pushed out of one box can press the capsule into the next.
  // After four it goes on from wherever it has got to.
  void Depenetrate(btVector3& centre) {
    for (int pass = 0; pass < 4; ++pass) {
      probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
      Push push;
      push.probe = &probe;
      world.contactTest(&probe, push);
      // Comparing with exactly zero works because Push adds nothing for contacts shallower than
      // 1e-4, so a capsule that merely touches leaves the sum untouched.
      if (push.push.length2() == 0) return;
      centre += push.push;
    }
  }

  // Sweeps along the motion, stops at the first surface, and spends what is left of the motion
  // along that surface, up to slides times. Returns the position reached; blocked is set on a hit
  // and never cleared, so the caller must initialise it.
  btVector3 Slide(btVector3 position, const btVector3& motion, bool& blocked, int slides) {
    btVector3 planes[4];
    int count = 0;
    btVector3 remaining = motion;
    for (int i = 0; i < slides; ++i) {
      const float length = remaining.length();
      if (length <= 1e-6f) break;
      const btVector3 dir = remaining / length;
      const btTransform from(btQuaternion::getIdentity(), position);
      const btTransform to(btQuaternion::getIdentity(), position + remaining);
      Sweep sweep(from.getOrigin(), to.getOrigin(), dir);
      world.convexSweepTest(&shape, from, to, sweep);
      if (!sweep.hasHit()) {
        position += remaining;
        break;
      }
      const float travel = sweep.m_closestHitFraction * length;
      position += dir * travel;
      blocked = true;
      const btVector3 n = sweep.m_hitNormalWorld;
      // What is left loses its part into the surface. With (0.1, 0, 0.1) left at a wall whose
      // normal is (0, 0, -1), v becomes (0.1, 0, 0).
      btVector3 v = dir * (length - travel);
      v -= n * v.dot(n);
      // Sliding along the new surface may lead back into one met earlier. The only way on is then
      // the line where the two meet, so the leftover motion is projected on their cross product.
      // Parallel planes have no such line, and the motion ends.
      for (int j = 0; j < count; ++j) {
        if (v.dot(planes[j]) >= -1e-6f) continue;
        btVector3 crease = planes[j].cross(n);
        if (crease.length() < 1e-6f) {
          v.setZero();
          break;
        }
        crease.normalize();
        v = crease * crease.dot(dir * (length - travel));
        break;
      }
      // Ends the slide when it would go back against the motion asked for, or when nothing is
      // left, so a corner can't send the capsule to and fro.
      if (v.dot(motion) <= 0) break;
      remaining = v;
      if (count < 4) planes[count++] = n;
    }
    return position;
  }

  btCollisionWorld& world;
  btCapsuleShape shape;
  btCollisionObject probe;
};

// ---- the track, in both worlds -----------------------------------------------------------------

struct Track {
  // Called from the initialiser of world, before the other members exist, so it must not touch any
  // of them.
  WorldConfig Quiet() {
    WorldConfig c;
    c.logToStderr = false;
    return c;
  }

  World world{Quiet()};
  PhysicsWorld& physics = world.Get<PhysicsWorld>();
  CharacterController* runner = nullptr;
  std::vector<Sample> samples;

  // The order of these four matters: the dispatcher takes the configuration's address, and the
  // collision world takes the addresses of all three.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld bullet{&dispatcher, &broadphase, &configuration};
  // A collision object stores only a pointer to its shape. Holding each shape by unique_ptr keeps
  // its address the same while the vector grows.
  std::vector<std::unique_ptr<btBoxShape>> boxShapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::unique_ptr<BulletMover> mover;

  Track() {
    // The fixed seed gives the same track and samples on every run. All draws come from this one
    // sequence, so adding or moving one changes everything laid after it.
    std::mt19937 rng(5);
    Vec3 at(0);
    bool turned = false;
    int run = 7;
    std::vector<GameObject*> modules;
    for (int i = 0; i < kModules; ++i) {
      const Quat heading = turned ? Euler(0, 90, 0) : Identity();
      GameObject& module = world.CreateObject("module");
      module.transform().SetPositionAndRotation(at, heading);
      GameObject& floor = world.CreateObject("floor", &module);
      floor.SetLayer(kGroundLayer);
      // Centred 0.25 below the module and 0.5 thick, so the floor's top is at height 0. It reaches
      // from 0 to 4.5 along the heading, where the next module begins.
      floor.AddComponent<BoxCollider>(Vec3(4, 0.5f, kModuleLength), Vec3(0, -0.25f, kModuleLength / 2));
      GameObject& obstacle = world.CreateObject("obstacle", &module);
      obstacle.SetLayer(kObjectLayer);
      // The remainder is made an int before 1 is taken off, as an unsigned 0 - 1 would wrap round.
      // The lanes are -1.5, 0 and 1.5.
      const float lane = static_cast<float>(static_cast<int>(rng() % 3) - 1) * 1.5f;
      // The centre lies between 1.0 and 3.475 along the module, so the obstacle stays on its own
      // floor.
      obstacle.AddComponent<BoxCollider>(Vec3(1, 1, 0.5f), Vec3(lane, 0.5f, 1.0f + static_cast<float>(rng() % 100) * 0.025f));
      modules.push_back(&module);
      at += (heading * kForward) * kModuleLength;
      // The first straight run has 7 modules, later ones 5 to 9. The heading only switches between
      // two directions at right angles, so the track never doubles back on itself.
      if (--run == 0) {
        turned = !turned;
        run = 5 + static_cast<int>(rng() % 5);
      }
    }
    physics.SyncTransforms();
    physics.FixedStep(0.02f);

    // Bullet gets the very boxes our colliders stand for
    for (GameObject* module : modules)
      for (size_t c = 0; c < module->childCount(); ++c) {
        GameObject& piece = module->GetChild(c);
        // Every child of a module must carry a BoxCollider, since the result is used without a
        // null check.
        const Shape s = piece.GetComponent<BoxCollider>()->worldShape();
        boxShapes.push_back(std::make_unique<btBoxShape>(Bt(s.halfExtents)));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(boxShapes.back().get());
        // Bullet takes the matrix row by row, while the box's axes are its columns; hence all the
        // x parts first, then y, then z.
        btMatrix3x3 basis(s.axes[0].x, s.axes[1].x, s.axes[2].x, s.axes[0].y, s.axes[1].y, s.axes[2].y, s.axes[0].z,
                          s.axes[1].z, s.axes[2].z);
        object->setWorldTransform(btTransform(basis, Bt(s.center)));
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
        // The group given below is the layer as a bit: 256 for floors, 512 for obstacles. A query
        // mask of 1 << kGroundLayer therefore selects the same boxes as
        // LayerMask::Of(kGroundLayer).
        object->setActivationState(ISLAND_SLEEPING);
        // scenery meets queries (the default group) and never itself
        bullet.addCollisionObject(object.get(), 1 << piece.layer(), btBroadphaseProxy::DefaultFilter);
        objects.push_back(std::move(object));
      }
    // let the broadphase move the still boxes into its fixed tree, then optimise both trees
    bullet.setForceUpdateAllAabbs(false);
    // One call would not do: Bullet moves leaves to the fixed tree only after they have stayed
    // still through its stages. The leaf counts printed by CheckAgreement show whether they all
    // got there.
    for (int i = 0; i < 4; ++i) broadphase.calculateOverlappingPairs(&dispatcher);
    broadphase.optimize();
    mover = std::make_unique<BulletMover>(bullet);

    // spots to stand on, anywhere along the track
    for (size_t i = 0; i < kSamples; ++i) {
      const GameObject& module = *modules[rng() % modules.size()];
      const Transform& t = module.transform();
      const float lane = static_cast<float>(static_cast<int>(rng() % 3) - 1) * 1.5f;
      // Obstacles aren't avoided: a spot in the same lane may lie inside one, and a move from
      // there starts by being pushed out.
      const float along = static_cast<float>(rng() % 1000) * kModuleLength / 1000;
      samples.push_back({t.TransformPoint(Vec3(lane, kSkin, along)), t.forward()});
    }
    GameObject& body = world.CreateObject("runner");
    body.transform().SetPosition(samples[0].feet);
    runner = &body.AddComponent<CharacterController>(kRadius, kHeight, Vec3(0, kHeight / 2, 0));
    runner->skinWidth = kSkin;
    runner->stepOffset = kStepOffset;
    CheckAgreement();
  }

  // Both worlds must see the same thing, or the timings compare nothing.
  void CheckAgreement() {
    // Only reports to stderr and stops nothing. A query agrees when both sides hit or both miss,
    // and the gaps are taken over agreeing hits alone.
    int rays = 0, spheres = 0, overlaps = 0;
    float rayGap = 0, worst = 0;
    for (const Sample& s : samples) {
      RaycastHit hit;
      btCollisionWorld::ClosestRayResultCallback ray(Bt(s.feet), Bt(s.feet + kDown * 10.0f));
      ray.m_collisionFilterMask = 1 << kGroundLayer;
      bullet.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
      if (physics.Raycast(s.feet, kDown, hit, 10, LayerMask::Of(kGroundLayer)) == ray.hasHit()) {
        ++rays;
        // Bullet gives the hit as a fraction of the ray, here 10 long: a floor 0.08 below the feet
        // is a fraction of 0.008.
        if (ray.hasHit()) rayGap = std::max(rayGap, std::abs(hit.distance - ray.m_closestHitFraction * 10));
      }
      RaycastHit sphereHit;
      const bool ours = physics.SphereCast(s.feet + Vec3(0, 1, 0), 0.5f, kDown, sphereHit, 1, LayerMask::Of(kGroundLayer));
      float theirs = -1;
      if (BulletSphereCast(s.feet + Vec3(0, 1, 0), 0.5f, 1, 1 << kGroundLayer, theirs) == ours) {
        ++spheres;
        if (ours) worst = std::max(worst, std::abs(theirs - sphereHit.distance));
      }
      std::array<Collider*, 16> found{};
      // Compares how many floors were found, not which ones. Near a joint between modules the
      // sphere can touch two.
      if (physics.OverlapSphere(s.feet, 0.5f, found, LayerMask::Of(kGroundLayer)) ==
          static_cast<size_t>(BulletOverlap(s.feet, 0.5f, 1 << kGroundLayer)))
        ++overlaps;
    }
    std::fprintf(stderr,
                 "track: %zu colliders, our tree %d deep, Bullet's fixed tree %d of %d leaves; of %zu spots Bullet "
                 "agrees on %d rays (worst gap %.4f), %d sphere casts (worst gap %.4f), %d overlaps\n",
                 physics.colliderCount(), physics.broadphase().Height(), broadphase.m_sets[1].m_leaves,
                 broadphase.m_sets[0].m_leaves + broadphase.m_sets[1].m_leaves, samples.size(), rays, rayGap, spheres,
                 worst, overlaps);
  }

  // Casts straight down only. On a miss hitDistance is the full distance, because the closest
  // fraction starts at 1, so the return value must be checked.
  bool BulletSphereCast(const Vec3& origin, float radius, float distance, int mask, float& hitDistance) {
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), Bt(origin));
    const btTransform to(btQuaternion::getIdentity(), Bt(origin + kDown * distance));
    btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
    cb.m_collisionFilterMask = mask;
    bullet.convexSweepTest(&sphere, from, to, cb);
    hitDistance = cb.m_closestHitFraction * distance;
    return cb.hasHit();
  }

  struct Touching : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
      const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
      // A box can be reported once per contact point, so it is looked up before being added. The
      // limit of 16 matches the array given to OverlapSphere.
      if (std::find(found.begin(), found.begin() + count, other) == found.begin() + count && count < 16) found[count++] = other;
      return 0;
    }
    const btCollisionObject* probe = nullptr;
    std::array<const btCollisionObject*, 16> found{};
    int count = 0;
  };
  btSphereShape probeSphere{0.5f};
  btCollisionObject probe;
  int BulletOverlap(const Vec3& center, float radius, int mask) {
    probeSphere.setUnscaledRadius(radius);
    probe.setCollisionShape(&probeSphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
    Touching touching;
    touching.probe = &probe;
    touching.m_collisionFilterMask = mask;
    bullet.contactTest(&probe, touching);
    return touching.count;
  }
};

// Built at the first call and shared by all the benchmarks, so both sides of a pair query the same
// boxes and samples.
Track& TheTrack() {
  static Track track;
  return track;
}

// Runs one query per iteration over the samples, and counts its allocations.
template <class Query>
void Run(benchmark::State& state, Query query) {
  // Fetched before the allocation count is read, so that building the track is never charged to
  // the first query.
  Track& track = TheTrack();
  size_t i = 0;
  int hits = 0;
  const uint64_t before = bench::allocations;
  // Adding up the results also keeps the compiler from dropping a query whose answer nobody would
  // use.
  for (auto _ : state) hits += query(track, track.samples[i++ & (kSamples - 1)]) ? 1 : 0;
  // i has counted the iterations; the 1 avoids a division by zero if the loop never ran.
  state.counters["allocs"] = static_cast<double>(bench::allocations - before) / static_cast<double>(i ? i : 1);
  state.counters["hit%"] = 100.0 * hits / static_cast<double>(i ? i : 1);
}

// the runner's ground test below its feet, the drop test ten units down
void OursRaycast(benchmark::State& state) {
  Run(state, [](Track& t, const Sample& s) {
    RaycastHit hit;
    return t.physics.Raycast(s.feet + Vec3(0, 0.05f, 0), kDown, hit, 10, LayerMask::All);
  });
}
void BulletRaycast(benchmark::State& state) {
  Run(state, [](Track& t, const Sample& s) {
    const Vec3 from = s.feet + Vec3(0, 0.05f, 0);
    btCollisionWorld::ClosestRayResultCallback ray(Bt(from), Bt(from + kDown * 10.0f));
    // The callback's default mask lets every group through, which matches LayerMask::All on our
    // side.
    t.bullet.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    return ray.hasHit();
  });
}
// the turn test under the body's centre: radius 0.5, one unit down, the ground layer
void OursSphereCast05(benchmark::State& state) {
  Run(state, [](Track& t, const Sample& s) {
    RaycastHit hit;
    return t.physics.SphereCast(s.feet + Vec3(0, 1, 0), 0.5f, kDown, hit, 1, LayerMask::Of(kGroundLayer));
  });
}
void BulletSphereCast05(benchmark::State& state) {
  Run(state, [](Track& t, const Sample& s) {
    float d = 0;
    return t.BulletSphereCast(s.feet + Vec3(0, 1, 0), 0.5f, 1, 1 << kGroundLayer, d);
  });
}
// a small probe under the feet, against everything
void OursSphereCast01(benchmark::State& state) {
  Run(state, [](Track& t, const Sample& s) {
    RaycastHit hit;
    // The sphere's lowest point starts 0.28 above the floor (0.08 + 0.3 - 0.1), so a sweep of 0.5
    // reaches it.
    return t.physics.SphereCast(s.feet + Vec3(0, 0.3f, 0), 0.1f, kDown, hit, 0.5f, LayerMask::All);
  });
}
void BulletSphereCast01(benchmark::State& state) {
  Run(state, [](Track& t, const Sample& s) {
    float d = 0;
    return t.BulletSphereCast(s.feet + Vec3(0, 0.3f, 0), 0.1f, 0.5f, btBroadphaseProxy::AllFilter, d);
  });
}
// the grounded test: the body's radius at the feet, the ground layer
void OursOverlapSphere(benchmark::State& state) {
  Run(state, [](Track& t, const Sample& s) {
    std::array<Collider*, 16> found{};
    return t.physics.OverlapSphere(s.feet, 0.5f, found, LayerMask::Of(kGroundLayer)) > 0;
  });
}
void BulletOverlapSphere(benchmark::State& state) {
  Run(state, [](Track& t, const Sample& s) { return t.BulletOverlap(s.feet, 0.5f, 1 << kGroundLayer) > 0; });
}
// a frame's move at 12 units a second, 60 frames a second, falling at 12 units a second
void OursCharacterMove(benchmark::State& state) {
  Run(state, [](Track& t, const Sample& s) {
    // Put back at its sample each time, or the moves would add up and carry the runner off the
    // spot being measured.
    t.runner->transform().SetPosition(s.feet);
    // The motion is 0.2 forward and 0.2 down, more than the skin's 0.08, so over a floor the fall
    // is stopped.
    const float dt = 1.0f / 60;
    return Any(t.runner->Move(s.forward * (12 * dt) + kDown * (12 * dt)) & CollisionFlags::Below);
  });
}
void BulletCharacterMove(benchmark::State& state) {
  Run(state, [](Track& t, const Sample& s) {
    const float dt = 1.0f / 60;
    const btVector3 centre = Bt(s.feet + Vec3(0, kHeight / 2, 0));
    const btVector3 end = t.mover->Move(centre, Bt(s.forward * (12 * dt) + kDown * (12 * dt)));
    // The mover returns no collision flags, so a move counts as a hit unless it ends more than
    // 0.001 above its start, as after a step up.
    return end.y() < centre.y() + 1e-3f;
  });
}

// Prints the console report, then how many times faster ours is at each query.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Run here is the reporter's own nested type, not the function template above. Times are kept by
  // name, so of repeated runs with one name the last stays. They come in each benchmark's own time
  // unit, and the table's "ns" holds as long as none of these sets another.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) nanos[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-16s %12s %12s %8s\n", "query", "ours", "bullet", "ratio");
    for (const auto& [name, ours] : nanos) {
      // Starts from our results; 13 is the length of "Physics/Ours/". A query whose Bullet partner
      // was filtered out gets no row.
      if (name.rfind("Physics/Ours/", 0) != 0) continue;
      const std::string query = name.substr(13);
      const auto theirs = nanos.find("Physics/Bullet/" + query);
      if (theirs == nanos.end()) continue;
      // Bullet's time over ours: 300 ns against 100 ns prints 3.0x, and below 1 Bullet is the
      // faster.
      std::printf("%-16s %10.1f ns %10.1f ns %7.1fx\n", query.c_str(), ours, theirs->second, theirs->second / ours);
    }
  }

 private:
  std::map<std::string, double> nanos;
};

}  // namespace

// The part after the second slash must be spelt alike in both names of a pair, because the ratio
// table matches them by it.
BENCHMARK(OursRaycast)->Name("Physics/Ours/Raycast");
BENCHMARK(BulletRaycast)->Name("Physics/Bullet/Raycast");
BENCHMARK(OursSphereCast05)->Name("Physics/Ours/SphereCast0.5");
BENCHMARK(BulletSphereCast05)->Name("Physics/Bullet/SphereCast0.5");
BENCHMARK(OursSphereCast01)->Name("Physics/Ours/SphereCast0.1");
BENCHMARK(BulletSphereCast01)->Name("Physics/Bullet/SphereCast0.1");
BENCHMARK(OursOverlapSphere)->Name("Physics/Ours/OverlapSphere");
BENCHMARK(BulletOverlapSphere)->Name("Physics/Bullet/OverlapSphere");
BENCHMARK(OursCharacterMove)->Name("Physics/Ours/CharacterMove");
BENCHMARK(BulletCharacterMove)->Name("Physics/Bullet/CharacterMove");

// Written out in place of BENCHMARK_MAIN so that RatioReporter can be passed in; its table is
// printed once all the benchmarks have run.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
