// A continue on the real track with the real avatars: where the revived copy stands, and that
// the modules behind it leave the track.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "runner/Character.h"
#include "support/TestWorld.h"
#include "track/CreatePlatforms.h"

namespace {

struct Track {
  engine::World world{QuietWorld()};
  Track() {
    content::BuildGameScene(world);
    RunFor(world, 1.2);  // the opening stretch is laid a second after start-up
  }
  GameManager& game() { return GameManager::Instance(); }
  const std::vector<engine::GameObject*>& modules() { return CreatePlatforms::Instance().ListPlatforms(); }
  Character& runner() { return *game().avatar[static_cast<size_t>(game().currentAvatar)]->GetComponent<Character>(); }
  bool OnTrack(const engine::GameObject* m) {
    return std::find(modules().begin(), modules().end(), m) != modules().end();
  }
};

TEST(ContinueGame, TheRevivedCopyStandsOnTheModuleSecondAtTheDeathAndWhatLiesBehindItLeaves) {
  struct Case {
    const char* name;
    bool inFirstModule;  // the dead copy lies in the first module; else it had left the track (a fall)
  };
  const Case cases[] = {{"killed on the first module", true}, {"fallen from the track", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Track t;
    engine::GameObject* first = t.modules()[0];
    engine::GameObject* second = t.modules()[1];
    engine::GameObject* third = t.modules()[2];
    Character& dead = t.runner();
    dead.SetEnabled(false);  // it only lies there
    const engine::Vec3 at = c.inFirstModule ? first->GetChild(1).transform().position() : engine::Vec3{-40, 0, 0};
    dead.transform().SetPosition(at);
    RunFor(t.world, 0.1);  // in the first module's volume, or in none
    t.game().GameState(State::gameOver);
    t.game().ContinueGame();
    Character& revived = t.runner();
    ASSERT_NE(&revived, &dead);
    EXPECT_EQ(revived.transform().position(), second->GetChild(1).transform().position());
    EXPECT_FALSE(t.OnTrack(first));  // behind the revived runner: gone, to break and fall
    EXPECT_EQ(t.modules()[0], second);
    // the revived runner leaves the module it stands on as it runs on, like any other
    RunFor(t.world, 2.0 + 4.5 / 7 + 0.5);
    EXPECT_TRUE(revived.IsAlive());
    EXPECT_FALSE(t.OnTrack(second));
    EXPECT_TRUE(t.OnTrack(third));
  }
}

}  // namespace
