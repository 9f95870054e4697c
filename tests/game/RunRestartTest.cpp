#include <gtest/gtest.h>

#include "enemies/CharacterBoss.h"
#include "game/GameScene.h"

namespace {

// A run played through its opening, then ended and restarted, as the game-over panel does.
struct Restarted : GameScene {
  engine::GameObject* oldDungeon = nullptr;

  Restarted() {
    world.settings().SetInt("tutor", 1);
    game->OnPlayerGame();
    Run(6);  // the opening is over and the run is on
    EXPECT_EQ(game->Stategame(), State::playing);
    oldDungeon = game->dungeon.Get();
    game->GameState(State::gameOver);
    game->Restart();
  }
};

}  // namespace

TEST(RunRestart, TheNewDungeonStaysAndTheNextRunsBossIsCopiedAtItsSpawn) {
  Restarted r;
  r.Run(0.5);
  engine::GameObject* dungeon = r.game->dungeon.Get();
  ASSERT_NE(dungeon, nullptr);
  EXPECT_NE(dungeon, r.oldDungeon);
  engine::GameObject* spawn = r.game->localSpawnBoss.Get();
  ASSERT_NE(spawn, nullptr);
  const engine::Vec3 at = spawn->transform().position();

  r.game->OnPlayerGame();
  r.Run(1.05);
  CharacterBoss* boss = r.world.FindObjectOfType<CharacterBoss>();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->transform().position(), at);
  EXPECT_EQ(r.game->Stategame(), State::gameOver);  // until the opening ends
  r.Run(4);
  EXPECT_EQ(r.game->Stategame(), State::playing);
}
