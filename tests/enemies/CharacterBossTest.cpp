#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/CharacterBoss.h"
#include "engine/anim/TimelinePlayer.h"
#include "game/GameScene.h"
#include "runner/Character.h"
#include "support/PlayedSounds.h"
#include "support/TestWorld.h"

namespace {

// The whole scene in the menu, with the tutorial already seen, so that play starts a run.
struct Opening : GameScene {
  explicit Opening(State from = State::menu) {
    world.settings().SetInt("tutor", 1);
    game->Stategame(from);
    game->OnPlayerGame();
  }
  CharacterBoss* Boss() const { return world.FindObjectOfType<CharacterBoss>(); }
  size_t Shot(const std::string& name) {
    const auto shots = PlayedSounds(world);
    return static_cast<size_t>(std::find(shots.begin(), shots.end(), name) - shots.begin());
  }
  size_t Modules() const { return CreatePlatforms::Instance().ListPlatforms().size(); }
  // the exit point of the newest module, where the next one will go
  engine::Vec3 TrackEnd() const { return CreatePlatforms::Instance().ListPlatforms().back()->GetChild(0).transform().position(); }
};

}  // namespace

TEST(CharacterBoss, TheOpeningCallsItsFiveStepsInOrderAndEndsInAPlayingRun) {
  Opening o;
  o.Run(1.05);  // the boss is copied one second after play
  CharacterBoss* boss = o.Boss();
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->gameObject().GetComponent<engine::TimelinePlayer>()->isPlaying());
  const size_t opening = o.Modules();

  o.Run(3.4);  // just before the boss's last step
  EXPECT_EQ(o.game->Stategame(), State::menu);
  EXPECT_EQ(o.Modules(), opening);
  // frightened, then the smash's announcement, then the smash itself
  const auto shots = PlayedSounds(o.world);
  ASSERT_LT(o.Shot("break"), shots.size());
  EXPECT_LT(o.Shot("swosh"), o.Shot("startBreak"));
  EXPECT_LT(o.Shot("startBreak"), o.Shot("break"));
  // set off half a second after the follow view, before the run is on
  if (Character* runner = o.world.FindObjectOfType<Character>()) {
    EXPECT_TRUE(runner->IsAlive());
  }

  o.Run(0.3);
  EXPECT_EQ(o.game->Stategame(), State::playing);
  // exactly one generation routine, whose first module is a right curve
  ASSERT_EQ(o.Modules(), opening + 1);
  EXPECT_TRUE(CreatePlatforms::Instance().ListPlatforms().back()->name.ends_with("_dir"));
  // the runner is running now and the modules it passes leave the list: the track's far end
  // tells how many were laid
  const engine::Vec3 end = o.TrackEnd();
  o.Run(4.5 / 7 * 3 + 0.05);
  EXPECT_NEAR(glm::distance(o.TrackEnd(), end), 3 * 4.5, 1e-3);  // one straight each interval, not two

  o.Run(1.0);
  EXPECT_EQ(o.Boss(), nullptr);  // gone a second after its last step
}

TEST(CharacterBoss, AfterAGameOverTheStateStaysGameOverUntilTheOpeningEnds) {
  Opening o(State::gameOver);  // as a restart leaves it
  o.Run(4.5);
  EXPECT_NE(o.Boss(), nullptr);
  EXPECT_EQ(o.game->Stategame(), State::gameOver);
  o.Run(0.4);
  EXPECT_EQ(o.game->Stategame(), State::playing);
}

TEST(CharacterBoss, WithNoRunnerInTheSceneRunPlayerDoesNothing) {
  engine::World world(QuietWorld());
  auto& boss = world.CreateObject("Boss").AddComponent<CharacterBoss>();
  EXPECT_FALSE(boss.player);
  EXPECT_TRUE(boss.CallMethod("RunPlayer"));
}
