// The bot against real tracks: a perfect bot, through its swipes alone, gets past each obstacle
// set-up, each ground trap and curves of both kinds. Each case lays one fixture module on the
// track ahead of a run under way, in place of the straight that stood there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bot/Bot.h"
#include "content/GameScene.h"
#include "content/TrackParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "game/State.h"
#include "runner/Character.h"
#include "support/TestWorld.h"
#include "track/Block.h"
#include "track/CreatePlatforms.h"
#include "track/EnableObjects.h"
#include "track/PoolPlatforms.h"

namespace {

struct BotRun {
  engine::World world{QuietWorld(11)};
  bot::Bot player{*bot::BotSkill::Named("perfect"), 11};
  BotRun() { content::BuildGameScene(world); }
  void Frame() {
    player.BeforeFrame(world, 1.0 / 60);
    world.Frame(1.0 / 60);
    player.AfterFrame(world);
  }
  Character* runner() { return world.FindObjectOfType<Character>(); }
  // The bot presses play (and the tutorial's button), the boss's opening plays, the run is on.
  bool Started() {
    for (int i = 0; i < 60 * 30; ++i) {
      Frame();
      Character* c = runner();
      if (GameManager::Instance().Stategame() == State::playing && c && c->speedMove > 6) return true;
    }
    return false;
  }
  float Ahead(const engine::GameObject& module) {
    const Character* c = runner();
    return glm::dot(module.transform().position() - c->transform().position(), c->transform().forward());
  }
};

struct Fixture {
  const char* module;  // the template laid
  int setup;           // which obstacle set-up it shows, or -1
  const char* trap;    // the trap it carries, or none
  // a module laid just before it, with its set-up, or none
  const char* before = nullptr;
  int beforeSetup = -1;
  int ownTrap = -1;  // in place of `trap`, the one at this index of those the module lists
};

// Puts `module` in place of the straight at list[i], showing only the given set-up and trap.
engine::GameObject* LayAt(BotRun& run, size_t i, const char* module, int setup, const char* trapName, int ownTrap) {
  CreatePlatforms& track = CreatePlatforms::Instance();
  auto& list = track.listPlatforms;
  engine::GameObject* old = list[i];
  engine::GameObject* laid = track.platform[0]->GetPooledObject(module);
  if (!laid) return nullptr;
  laid->transform().SetPosition(old->transform().position());
  laid->transform().SetRotation(old->transform().rotation());
  list[i] = laid;
  old->SetActive(false);
  laid->SetActive(true);
  // what the fixture shows, whatever the module rolled as it was laid
  Block* block = laid->GetComponent<Block>();
  if (engine::GameObject* trap = block->trap.Get()) run.world.Destroy(*trap);
  block->trap.Reset();
  if (EnableObjects* setups = laid->GetComponentInChildren<EnableObjects>(true)) {
    for (engine::GameObject* s : setups->objects) s->SetActive(false);
    if (setup >= 0) setups->objects[static_cast<size_t>(setup)]->SetActive(true);
  }
  const engine::Template* chosen = trapName ? run.world.templates().Find(trapName) : nullptr;
  if (ownTrap >= 0) chosen = block->traps.at(static_cast<size_t>(ownTrap));
  if (chosen) {
    engine::GameObject& trap =
        run.world.Instantiate(*chosen, laid->transform().position(), laid->transform().rotation(), laid);
    block->trap = trap;
  }
  return laid;
}

// Lays the fixture in place of the first straight on the runner's heading at least 14 units
// ahead (before the curve that ends it), after the module it asks for before it if any, and
// gives the fixture's module.
engine::GameObject* Lay(BotRun& run, const Fixture& f) {
  auto& list = CreatePlatforms::Instance().listPlatforms;
  const auto straightAhead = [&run](const engine::GameObject& m) {
    return !m.CompareTag("PlatformCurve") &&
           glm::dot(m.transform().forward(), run.runner()->transform().forward()) >= 0.99f;
  };
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    engine::GameObject* old = list[i];
    if (old->CompareTag("PlatformCurve")) {
      if (run.Ahead(*old) > 0) break;  // only the straights before the next curve
      continue;
    }
    if (!straightAhead(*old) || run.Ahead(*old) < 14) continue;
    if (!f.before) return LayAt(run, i, f.module, f.setup, f.trap, f.ownTrap);
    if (i + 2 >= list.size() || !straightAhead(*list[i + 1])) continue;
    if (!LayAt(run, i, f.before, f.beforeSetup, nullptr, -1)) return nullptr;
    return LayAt(run, i + 1, f.module, f.setup, f.trap, f.ownTrap);
  }
  return nullptr;
}

TEST(BotOnFixtures, APerfectBotGetsPastEachSetUpAndEachTrap) {
  const Fixture cases[] = {
      {"m_1_2", 0, nullptr}, {"m_1_2", 1, nullptr}, {"m_1_2", 2, nullptr},  // one lane blocked
      {"m_1_3", 0, nullptr}, {"m_1_3", 1, nullptr}, {"m_1_3", 2, nullptr},  // a door, two lanes blocked
      {"m_1_4", 0, nullptr}, {"m_1_4", 1, nullptr},                         // hurdles, and a swinger
      {"m_1_5", 0, nullptr}, {"m_1_5", 1, nullptr}, {"m_1_5", 2, nullptr},  // pillars, and a shooter
      {"m_1_1", -1, "TrapSpikes"}, {"m_1_1", -1, "TrapBlades"},             // ground traps
      {"m_1_2", 1, "TrapSpikes"}, {"m_1_3", 2, "TrapBlades"},               // a trap with a set-up
      // pillars and doors with each trap their module lists, just behind a hurdle row across
      // every lane: a runner landing from the hurdle cannot jump again before their row
      {"m_1_5", 0, nullptr, "m_1_4", 1, 0}, {"m_1_5", 1, nullptr, "m_1_4", 1, 0}, {"m_1_5", 2, nullptr, "m_1_4", 1, 0},
      {"m_1_5", 0, nullptr, "m_1_4", 1, 1}, {"m_1_5", 1, nullptr, "m_1_4", 1, 1}, {"m_1_5", 2, nullptr, "m_1_4", 1, 1},
      {"m_1_3", 0, nullptr, "m_1_4", 1, 0}, {"m_1_3", 1, nullptr, "m_1_4", 1, 0}, {"m_1_3", 2, nullptr, "m_1_4", 1, 0},
      {"m_1_3", 0, nullptr, "m_1_4", 1, 1}, {"m_1_3", 1, nullptr, "m_1_4", 1, 1}, {"m_1_3", 2, nullptr, "m_1_4", 1, 1},
  };
  for (const Fixture& f : cases) {
    const std::string name = std::string(f.module) + " set-up " + std::to_string(f.setup) + (f.trap ? " " : "") +
                             (f.trap ? f.trap : "") + (f.ownTrap >= 0 ? " its trap " + std::to_string(f.ownTrap) : "") +
                             (f.before ? std::string(" after ") + f.before : "");
    BotRun run;
    ASSERT_TRUE(run.Started()) << name;
    engine::GameObject* laid = nullptr;
    // the fixture goes down once a straight stands far enough ahead on this heading
    for (int i = 0; i < 60 * 20 && !laid; ++i) {
      run.Frame();
      laid = Lay(run, f);
    }
    ASSERT_NE(laid, nullptr) << name;
    engine::Ref<engine::GameObject> fixture(laid);
    bool past = false;
    for (int i = 0; i < 60 * 10 && !past; ++i) {
      run.Frame();
      if (!fixture || run.player.deaths() > 0) break;
      past = run.Ahead(*fixture) < -content::kModuleLength - 0.5f;
    }
    EXPECT_EQ(run.player.deaths(), 0) << name << ": died of " << run.player.lives().back().cause;
    EXPECT_TRUE(past || !fixture) << name << ": never got past it";
  }
}

// The track's own curves: a right one after the opening stretch's eight straights, then a left
// one; the bot turns on both.
TEST(BotOnFixtures, APerfectBotTurnsOnCurvesOfBothKinds) {
  BotRun run;
  ASSERT_TRUE(run.Started());
  int turns = 0;
  engine::Vec3 heading = run.runner()->transform().forward();
  for (int i = 0; i < 60 * 30 && turns < 2; ++i) {
    run.Frame();
    ASSERT_EQ(run.player.deaths(), 0) << "died of " << run.player.lives().back().cause << " after " << turns << " turns";
    const engine::Vec3 now = run.runner()->transform().forward();
    if (glm::dot(now, heading) < 0.5f) {
      // the first turns right, from the base heading onto +X; the second back onto +Z
      EXPECT_GT(glm::dot(now, turns == 0 ? engine::kRight : engine::kForward), 0.99f) << turns;
      heading = now;
      ++turns;
    }
  }
  EXPECT_EQ(turns, 2);
}

}  // namespace
