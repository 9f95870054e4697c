/*
 * Drives the avatar menu through the game manager's own handlers in a full game scene: previous
 * and next change the avatar shown, a push buys it, and play starts the run. Results are read back
 * from the manager, the menu's widgets and the stored progress. The expected numbers build on a
 * first start, with 50 coins and the Knight already owned.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameScene.h"
#include "support/PlayedSounds.h"

namespace {

// Returns -1 when no avatar is active. With several it records a failure but goes on, and the
// index of the last active one comes back.
int ActiveAvatar(const GameManager& g) {
  int active = -1;
  for (size_t i = 0; i < g.avatar.size(); ++i)
    if (g.avatar[i]->activeSelf()) {
      EXPECT_EQ(active, -1) << "more than one avatar shows";
      active = static_cast<int>(i);
    }
  return active;
}

TEST(AvatarMenu, BrowsingWrapsBothWaysAndShowsOneAvatar) {
  GameScene scene;
  GameManager& g = *scene.game;
  ASSERT_EQ(g.avatar.size(), 9u);
  g.OnPrevious();
  EXPECT_EQ(g.currentAvatar, 8);
  EXPECT_EQ(ActiveAvatar(g), 8);
  EXPECT_EQ(GUIMannager::Instance().txtName->text, "Skeleton");  // capitalised like the others
  EXPECT_TRUE(GUIMannager::Instance().btnPush->gameObject().activeSelf());
  g.OnNext();
  EXPECT_EQ(g.currentAvatar, 0);
  EXPECT_EQ(ActiveAvatar(g), 0);
  EXPECT_EQ(GUIMannager::Instance().txtName->text, "Knight");
  EXPECT_FALSE(GUIMannager::Instance().btnPush->gameObject().activeSelf());
  EXPECT_EQ(Savadata::Instance().GetCurrentAvatar(), 0);  // browsing stores nothing
}

TEST(AvatarMenu, APurchaseTheCoinsCannotCoverChangesNothingAndPlaysNothing) {
  GameScene scene;
  GameManager& g = *scene.game;
  g.OnNext();  // the Archer, above the 50 coins of a first start
  scene.Run(0.1);  // past the repeat guard
  const size_t shots = PlayedSounds(scene.world).size();
  g.OnPushAvatar();
  EXPECT_EQ(PlayedSounds(scene.world).size(), shots);
  EXPECT_EQ(Savadata::Instance().GetScore(), 50);
  EXPECT_EQ(Savadata::Instance().GetAvatar(), 1);
}

TEST(AvatarMenu, ABoughtAvatarIsOwnedChosenAndShownFirstAfterARestart) {
  GameScene scene;
  GameManager& g = *scene.game;
  const int price = g.characteres.avatars[1].valuer;
  // SetScore adds to the stored coins instead of replacing them: 50 + price, less the price,
  // leaves the 50 checked below.
  Savadata::Instance().SetScore(price);
  g.OnNext();
  g.OnPushAvatar();
  EXPECT_EQ(PlayedSounds(scene.world).back(), "Purchase");
  EXPECT_EQ(Savadata::Instance().GetScore(), 50);
  EXPECT_EQ(Savadata::Instance().GetAvatar(), 3);
  EXPECT_FALSE(GUIMannager::Instance().btnPush->gameObject().activeSelf());
  g.OnNext();  // browse on, then restart without playing
  // Browsing had moved on to avatar 2, so coming back to 1 shows that the purchase stored the
  // choice.
  g.Restart();
  EXPECT_EQ(g.currentAvatar, 1);
  EXPECT_EQ(ActiveAvatar(g), 1);
}

TEST(AvatarMenu, TheFirstPressOfPlayOnlyShowsTheTutorial) {
  GameScene scene;
  GameManager& g = *scene.game;
  engine::GameObject& tutor = scene.world.CreateObject("pl_tutor");
  tutor.SetActive(false);
  GUIMannager::Instance().pl_tutor = tutor;
  g.OnPlayerGame();
  EXPECT_TRUE(tutor.activeSelf());
  EXPECT_EQ(Savadata::Instance().GetTutor(), 1);
  EXPECT_FALSE(g.IsInvoking("SpawnBoss"));
  EXPECT_FALSE(AudioManager::main->currentTrack.starts_with("playing_"));
  // The panel is still open here: the stored tutor flag, not the panel, lets this second press
  // start the run.
  g.OnPlayerGame();
  EXPECT_TRUE(g.IsInvoking("SpawnBoss"));
  EXPECT_TRUE(AudioManager::main->currentTrack.starts_with("playing_"));
}

}  // namespace
