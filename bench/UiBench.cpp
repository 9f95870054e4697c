// The user interface's own work in a frame: laying out the screens, running their effects and
// filling the draw list, for the menu and for the HUD during a run, with the draw calls the UI
// pass makes of it (one per batch) and the allocations of a steady frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/GameManager.h"
#include "ui/effects/UI_Balanco.h"
#include "ui/effects/UI_EscalaLoop.h"
#include "ui/effects/UI_Pong.h"

namespace {

constexpr double kDt = 1.0 / 60;

engine::WorldConfig Quiet() {
  engine::WorldConfig config;
  config.logToStderr = false;
  return config;
}

void Frames(engine::World& world, int n) {
  for (int i = 0; i < n; ++i) world.Frame(kDt);
}

// Each iteration is a whole game frame and the UI's draw list; the time reported is the draw
// list's alone (layout and drawing), the game's frame around it is not counted.
void MeasureScreen(benchmark::State& state, engine::World& world, bool run) {
  engine::UiSystem& ui = world.Get<engine::UiSystem>();
  ui.BuildDrawList();  // the glyphs of what shows are in the atlas from here on
  uint64_t frames = 0, allocs = 0;
  double uiSeconds = 0;
  for (auto _ : state) {
    if (run) GameManager::Instance().addScore(1);  // the coin label's number changes every frame
    world.Frame(kDt);
    const uint64_t before = bench::allocations;
    const auto t0 = std::chrono::steady_clock::now();
    const engine::UiDrawList& list = ui.BuildDrawList();
    uiSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    allocs += bench::allocations - before;
    benchmark::DoNotOptimize(list.indices.data());
    ++frames;
  }
  const engine::UiDrawList& list = ui.drawList();
  state.counters["ui_ms_per_frame"] = uiSeconds * 1000.0 / static_cast<double>(frames ? frames : 1);
  state.counters["draw_calls"] = static_cast<double>(list.batches.size());
  state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
  state.counters["ui_allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames ? frames : 1);
}

void Menu(benchmark::State& state) {
  engine::World world(Quiet());
  content::BuildGameScene(world);
  Frames(world, 60 * 3);  // loading done, the menu slid in
  MeasureScreen(state, world, false);
}

void Hud(benchmark::State& state) {
  engine::World world(Quiet());
  content::BuildGameScene(world);
  Frames(world, 60 * 3);
  GameManager::Instance().OnPlayerGame();  // the tutorial
  Frames(world, 30);
  GameManager::Instance().OnPlayerGame();  // the run
  Frames(world, 60 * 6);
  // the first 400 coins: each glyph the HUD and its toasts show is rasterised once, the first
  // time it shows (the only allocations a screen makes)
  for (int i = 0; i < 400; ++i) {
    GameManager::Instance().addScore(1);
    world.Frame(kDt);
    world.Get<engine::UiSystem>().BuildDrawList();
  }
  GameManager::Instance().SetSpeedCharacter(2);  // a bar counting down
  Frames(world, 10);
  MeasureScreen(state, world, true);
}

// The effects alone: a screen of 60 widgets swinging, pulsing and popping, each frame's
// effect steps, layout and draw list together.
void Effects(benchmark::State& state) {
  engine::World world(Quiet());
  engine::GameObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>();
  std::vector<UI_Pong*> pops;
  for (int i = 0; i < 60; ++i) {
    engine::GameObject& o = world.CreateObject(std::string(1, 'w').append(std::to_string(i)), &canvas);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchoredPosition = {static_cast<float>(i % 6) * 160 - 400, static_cast<float>(i / 6) * 160 - 800};
    rt.sizeDelta = {140, 140};
    auto& image = o.AddComponent<engine::Image>();
    image.shape = engine::Image::Shape::Icon;
    image.icon = static_cast<engine::IconShape>(1 + i % 23);
    if (i % 3 == 0) o.AddComponent<UI_Balanco>().animationCurve = engine::AnimationCurve::Linear(0, -10, 1, 10);
    if (i % 3 == 1) o.AddComponent<UI_EscalaLoop>().animationCurve = engine::AnimationCurve::Linear(0, 0.45f, 1, 0.55f);
    if (i % 3 == 2) {
      auto& pong = o.AddComponent<UI_Pong>();
      pong.scaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
      pong.scaleFactor = 0.5f;
      pong.time = 1e6f;  // an opening that lasts the whole measurement
      pops.push_back(&pong);
    }
  }
  engine::GameObject& owner = world.CreateObject("owner");
  auto& runner = owner.AddComponent<engine::RectTransform>();
  for (UI_Pong* p : pops) runner.StartRoutine(p->OpeningAction());
  engine::UiSystem& ui = world.Get<engine::UiSystem>();
  for (int i = 0; i < 120; ++i) {
    world.Frame(kDt);
    ui.BuildDrawList();
  }
  const uint64_t before = bench::allocations;
  uint64_t frames = 0;
  for (auto _ : state) {
    world.Frame(kDt);
    benchmark::DoNotOptimize(ui.BuildDrawList().indices.data());
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench::allocations - before) / static_cast<double>(frames);
  state.counters["draw_calls"] = static_cast<double>(ui.drawList().batches.size());
}

}  // namespace

// targets on this machine: at most 0.3 ms of the UI's own work a frame, at most 8 draw calls
// for the whole UI pass, no allocation in a steady frame (also while a label's number changes)
BENCHMARK(Menu)->Name("Ui/Menu")->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(Hud)->Name("Ui/HudInARun")->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(Effects)->Name("Ui/Effects60Widgets")->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_MAIN();
