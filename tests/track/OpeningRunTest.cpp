#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "runner/Character.h"
#include "support/TestWorld.h"
#include "track/CreatePlatforms.h"

namespace {

// The game with its real avatars: play pressed with the tutorial seen, then nothing more, until
// the opening has ended and the run is on.
struct UntouchedRun {
  engine::World world;
  GameManager* game = nullptr;

  explicit UntouchedRun(uint64_t seed) : world(QuietWorld(seed)) {
    content::BuildGameScene(world);
    world.settings().SetInt("tutor", 1);
    Run(1.1);
    game = &GameManager::Instance();
    game->OnPlayerGame();
    for (int i = 0; i < 60 * 10 && game->Stategame() != State::playing; ++i) world.Frame(1.0 / 60);
  }
  void Run(double seconds) { RunFor(world, seconds); }
  Character* Runner() const {
    engine::GameObject* avatar = game->avatar[static_cast<size_t>(game->currentAvatar)].Get();
    return avatar ? avatar->GetComponent<Character>() : nullptr;
  }
};

}  // namespace

// The runner sets off a moment before the swipes are on and has had no chance to dodge
// anything yet: whatever the draw, the first seconds of a run hold nothing that ends it.
TEST(OpeningRun, ARunnerLeftAloneOutlivesItsFirstSecondsOnEverySeed) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    UntouchedRun run(seed);
    ASSERT_EQ(run.game->Stategame(), State::playing) << "seed " << seed;
    run.Run(1.5);
    Character* runner = run.Runner();
    ASSERT_NE(runner, nullptr) << "seed " << seed;
    EXPECT_TRUE(runner->IsAlive()) << "seed " << seed << " at z " << runner->transform().position().z
                                   << ", the first straight " << CreatePlatforms::Instance().ListPlatforms().front()->name;
    EXPECT_EQ(run.game->Stategame(), State::playing) << "seed " << seed;
  }
}
