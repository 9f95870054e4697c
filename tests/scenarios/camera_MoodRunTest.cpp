// The vault's look over a long run of the real scene, as the player sees it: the floor under
// the runner changes its material, and the torches their light, every 30 to 40 seconds from the
// start of the run, not only once the track's types widen.
#include <gtest/gtest.h>

#include <vector>


#include "bot/Bot.h"
#include "camera/ModuleMood.h"
#include "camera/SceneMood.h"
#include "content/GameScene.h"
#include "content/TrackParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameManager.h"
#include "game/State.h"
#include "runner/Character.h"
#include "support/TestWorld.h"

namespace {

struct Change {
  double at;  // seconds since the run began
  int shift;  // how far the module's look stands from its type's own
};

// The module a floor piece belongs to, with its dressing, or nothing (a ladder has none).
const ModuleMood* MoodOf(const engine::GameObject& floor) {
  for (const engine::GameObject* o = &floor; o; o = o->parent())
    if (const auto* mood = o->GetComponent<ModuleMood>()) return mood;
  return nullptr;
}

}  // namespace

TEST(MoodRun, TheFloorUnderTheRunnerChangesEveryThirtyToFortySecondsFromTheStart) {
  for (int seed : {1, 4}) {
    SCOPED_TRACE(seed);
    engine::World world{QuietWorld(static_cast<uint64_t>(seed))};
    bot::Bot player{*bot::BotSkill::Named("perfect"), static_cast<uint64_t>(seed)};
    content::BuildGameScene(world);
    std::vector<Change> changes;
    double runStart = -1;
    for (int frame = 0; frame < 60 * 200; ++frame) {
      player.BeforeFrame(world, 1.0 / 60);
      world.Frame(1.0 / 60);
      player.AfterFrame(world);
      const Character* runner = world.FindObjectOfType<Character>();
      if (!runner || !runner->IsAlive() || GameManager::Instance().Stategame() != State::playing) continue;
      const double now = world.clock().time();
      if (runStart < 0) runStart = now;
      engine::RaycastHit hit;
      if (!world.Get<engine::PhysicsWorld>().Raycast(runner->transform().position() + engine::kUp * 0.5f, -engine::kUp,
                                                     hit, 1.5f, 1u << content::kLayerGround))
        continue;
      const auto* floor = hit.gameObject().GetComponent<engine::MeshRenderer>();
      const ModuleMood* mood = MoodOf(hit.gameObject());
      if (!floor || !mood) continue;
      const auto& looks = SceneMood::Instance().looks;
      int look = 0;
      while (look < static_cast<int>(looks.size()) && looks[static_cast<size_t>(look)].surface != floor->materials.front().surface) ++look;
      ASSERT_LT(look, static_cast<int>(looks.size()));
      const int shift = (look - (mood->type - 1) + 5) % 5;
      if (changes.empty() || changes.back().shift != shift) changes.push_back({now - runStart, shift});
      if (now - runStart > 150) break;
    }
    ASSERT_GE(changes.size(), 5u) << "the look changed too seldom";
    EXPECT_LT(changes[0].at, 1.0);  // the run starts in its own look
    EXPECT_EQ(changes[0].shift, 0);
    for (size_t i = 1; i < changes.size(); ++i) {
      EXPECT_EQ(changes[i].shift, (changes[i - 1].shift + 1) % 5) << "change " << i;
      const double since = changes[i].at - changes[i - 1].at;
      EXPECT_GE(since, 30) << "change " << i << " at " << changes[i].at;
      EXPECT_LE(since, 40) << "change " << i << " at " << changes[i].at;
    }
  }
}
