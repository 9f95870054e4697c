// One frame of a running avatar on a long stretch of track: its ground, platform, trap and
// collision tests, swipe reading and move (target: under 10 us, no allocation).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "content/SceneParts.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameManager.h"
#include "runner/Character.h"

namespace {

constexpr int kGround = 8, kObjects = 9;

void Box(engine::World& world, const char* tag, int layer, engine::Vec3 centre, engine::Vec3 size) {
  engine::GameObject& o = world.CreateObject(tag);
  o.tag = tag;
  o.SetLayer(layer);
  o.transform().SetPosition(centre);
  o.AddComponent<engine::BoxCollider>().size = size;
}

void RunnerFrame(benchmark::State& state) {
  engine::WorldConfig config;
  config.logToStderr = false;
  engine::World world(config);
  content::AddAvatarContent(world);
  auto& game = world.CreateObject("GameManager").AddComponent<GameManager>();
  // 40 modules of 4.5 units: floors, and on the outer lanes obstacles and traps the runner passes
  for (int i = 0; i < 400; ++i) {
    const float z = 4.5f * static_cast<float>(i);
    Box(world, "Untagged", kGround, {0, -0.5f, z}, {4.5f, 1, 4.5f});
    Box(world, "Obstaculo", kObjects, {-1.5f, 0.5f, z}, {1, 1, 0.4f});
    Box(world, "Armadilha", kObjects, {1.5f, 0.02f, z + 2}, {1, 0.04f, 1});
  }
  world.Frame(1.0 / 60);
  game.stategame = State::playing;
  engine::GameObject& avatar = world.Instantiate(*world.templates().Find("Knight"), {0, 0, 0}, engine::Identity());
  auto& runner = *avatar.GetComponent<Character>();
  for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60);
  runner.speedMove = 7;
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60);

  uint64_t frames = 0;
  const uint64_t before = bench::allocations;
  // the runner's own frame: the world's other work (the physics step, other components) is
  // not part of it
  for (auto _ : state) {
    runner.Update();
    ++frames;
    if (avatar.transform().position().z > 1700) {  // back to the start of the stretch
      state.PauseTiming();
      avatar.transform().SetPosition({0, 0, 0});
      runner.targetPosition = {0, 0, 0};
      state.ResumeTiming();
    }
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocations - before) / static_cast<double>(frames ? frames : 1);
  if (!runner.IsAlive()) state.SkipWithError("the runner died on the bench's track");
}

}  // namespace

BENCHMARK(RunnerFrame)->Name("Runner/Frame")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
