// Frames of the game while the outside services have something on screen: the menu under the
// banner, a rewarded video playing out, the achievements screen open. Each shows its
// allocations per frame, which a steady screen keeps at zero.
#include <benchmark/benchmark.h>

#include <functional>

#include "AllocationCounter.h"
#include "content/GameScene.h"
#include "engine/core/World.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/PlatformServices.h"
#include "services/Achievements.h"
#include "services/AdsManager.h"

namespace {

void Run(benchmark::State& state, const std::function<void(engine::World&)>& setUp) {
  engine::WorldConfig config;
  config.logToStderr = false;
  engine::World world(config);
  content::BuildGameScene(world);
  const double dt = 1.0 / 60;
  for (int i = 0; i < 180; ++i) world.Frame(dt);  // the menu, with the banner
  setUp(world);
  for (int i = 0; i < 30; ++i) world.Frame(dt);

  uint64_t measured = 0;
  const uint64_t before = bench::allocations;
  for (auto _ : state) {
    world.Frame(dt);
    ++measured;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocations - before) / static_cast<double>(measured ? measured : 1);
  auto* ads = world.Get<engine::PlatformServices>().localAds();
  state.counters["banner"] = ads && ads->bannerVisible() ? 1 : 0;
  state.counters["advert"] = ads && ads->showing() ? 1 : 0;
}

void MenuUnderTheBanner(benchmark::State& state) {
  Run(state, [](engine::World&) {});
}
// 3 s of a 5 s video: the bar fills and the seconds count down
void RewardedVideo(benchmark::State& state) {
  Run(state, [](engine::World&) { AdsManager::ShowRewardedAd([] {}, [] {}, [] {}); });
}
void AchievementsScreen(benchmark::State& state) {
  Run(state, [](engine::World&) { Achievements::Instance().ShowAchievements(); });
}

}  // namespace

BENCHMARK(MenuUnderTheBanner)->Name("Services/MenuUnderTheBanner")->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(RewardedVideo)->Name("Services/RewardedVideo")->Unit(benchmark::kMicrosecond)->Iterations(180);
BENCHMARK(AchievementsScreen)->Name("Services/AchievementsScreen")->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_MAIN();
