// The screen controller in the whole scene: the pickup icons' pop rules, the timer bars that
// end the power-ups (a shield taken as its bar fades out among them), a continue that hides
// them, and the buy button's price rule.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameScene.h"
#include "runner/Character.h"
#include "ui/ShildProgressbar.h"

namespace {

bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }

TEST(GUIMannagerIcons, EachPickupPopsItsIconByTheRulesOfWhoPushesWhom) {
  struct Step {
    double at;
    void (GUIMannager::*show)();
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    double lookAt;
    bool diamond, hammer, book;
  } cases[] = {
      {"a second diamond leaves the pop as it was", {{0, &GUIMannager::ShowDiamont}, {0.6, &GUIMannager::ShowDiamont}}, 1.35,
       false, false, false},
      {"a hammer during a diamond pop shows both", {{0, &GUIMannager::ShowDiamont}, {0.3, &GUIMannager::ShowHammer}}, 0.5,
       true, true, false},
      {"a diamond during a hammer pop hides the hammer", {{0, &GUIMannager::ShowHammer}, {0.3, &GUIMannager::ShowDiamont}},
       0.35, true, false, false},
      {"a book pushes a hammer away", {{0, &GUIMannager::ShowHammer}, {0.3, &GUIMannager::ShowBook}}, 0.35, false, false, true},
      // the hammer's first pop, cut short by the book, still closes it a second after it began,
      // half a second before the second pop's own second is up
      {"a cut-short pop still closes its icon on time",
       {{0, &GUIMannager::ShowHammer}, {0.3, &GUIMannager::ShowBook}, {0.5, &GUIMannager::ShowHammer}}, 1.35, false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameScene scene;
    GUIMannager& gui = GUIMannager::Instance();
    double now = 0;
    for (const Step& s : c.steps) {
      scene.Run(s.at - now);
      now = s.at;
      (gui.*s.show)();
    }
    scene.Run(c.lookAt - now);
    EXPECT_EQ(Shown(gui.icon_Diamont), c.diamond);
    EXPECT_EQ(Shown(gui.icon_Hammer), c.hammer);
    EXPECT_EQ(Shown(gui.icon_Book), c.book);
  }
}

Character& Runner(GameScene& scene) {
  return *scene.game->avatar[static_cast<size_t>(scene.game->currentAvatar)]->GetComponent<Character>();
}

TEST(GUIMannagerBars, APowerUpEndsWithItsBarAndASecondPickupRefillsIt) {
  GameScene scene;
  GUIMannager& gui = GUIMannager::Instance();
  GameManager& game = *scene.game;
  gui.pl_game->SetActive(true);  // the bars stand in the HUD
  game.ShildPlayer(false);  // what the shield pickup does, before it shows the bar
  gui.ShowBarShiel();
  scene.Run(2);
  ShildProgressbar& bar = *gui.pl_barShield->GetComponent<ShildProgressbar>();
  EXPECT_NEAR(bar.remaining(), 3, 0.05);
  gui.ShowBarShiel();  // refilled, not restarted: one countdown, from full
  EXPECT_FLOAT_EQ(bar.remaining(), 5);
  scene.Run(4.9);
  EXPECT_FALSE(Runner(scene).IsCollision());
  scene.Run(0.2);
  EXPECT_TRUE(Runner(scene).IsCollision());  // five seconds from the second pickup
  EXPECT_TRUE(Shown(gui.pl_barShield));      // fading out...
  scene.Run(0.5);
  EXPECT_FALSE(Shown(gui.pl_barShield));  // ...and gone

  game.SetSpeedCharacter(2);
  EXPECT_FLOAT_EQ(game.GetSpeedCharacter(), game.speedCharacter + 2);
  scene.Run(5.1);
  EXPECT_FLOAT_EQ(game.GetSpeedCharacter(), game.speedCharacter);  // the bar's end took the boost back
}

// A shield taken in the 0.3 s while its bar fades out after its end turns the shield on again:
// the bar comes back and ends that shield five seconds later, as any other.
TEST(GUIMannagerBars, AShieldTakenWhileItsBarFadesOutStillEnds) {
  GameScene scene;
  GUIMannager& gui = GUIMannager::Instance();
  GameManager& game = *scene.game;
  gui.pl_game->SetActive(true);
  game.ShildPlayer(false);
  gui.ShowBarShiel();
  scene.Run(5.1);
  ASSERT_TRUE(Runner(scene).IsCollision());
  ASSERT_TRUE(Shown(gui.pl_barShield));  // fading out
  game.ShildPlayer(false);               // the second shield's pickup
  gui.ShowBarShiel();
  scene.Run(1);
  EXPECT_TRUE(Shown(gui.pl_barShield));  // it stayed
  scene.Run(3.9);
  EXPECT_FALSE(Runner(scene).IsCollision());
  scene.Run(0.2);
  EXPECT_TRUE(Runner(scene).IsCollision());
  scene.Run(0.5);
  EXPECT_FALSE(Shown(gui.pl_barShield));
}

TEST(GUIMannagerBars, AContinueHidesBothBarsWithoutTheirEndCalls) {
  GameScene scene;
  GUIMannager& gui = GUIMannager::Instance();
  GameManager& game = *scene.game;
  gui.pl_game->SetActive(true);
  const engine::Ref<Character> runner(&Runner(scene));
  game.ShildPlayer(false);
  gui.ShowBarShiel();
  game.SetSpeedCharacter(2);
  game.IsPauded();  // held still in the hall, so that the boosted avatar does not run off
  scene.Run(1);
  gui.UpdateContinue();
  EXPECT_FALSE(Shown(gui.pl_barSpeed));
  EXPECT_FALSE(Shown(gui.pl_barShield));
  scene.Run(6);
  ASSERT_TRUE(runner);
  EXPECT_FALSE(runner->IsCollision());  // no ShildPlayer(true)
}

TEST(GUIMannagerAvatar, TheBuyButtonWorksOnlyBelowTheStoredCoins) {
  struct Case {
    int price, coins;
    bool usable;
  } cases[] = {{150, 150, false}, {149, 150, true}, {151, 150, false}};
  for (const Case& c : cases) {
    GameScene scene;
    GUIMannager& gui = GUIMannager::Instance();
    Savadata::Instance().SetScore(c.coins - Savadata::Instance().GetScore());
    gui.InfoAvatar("Archer", c.price, true);
    EXPECT_EQ(gui.btnPush->interactable, c.usable) << c.price << " of " << c.coins;
    EXPECT_TRUE(gui.btnPush->gameObject().activeSelf());
    EXPECT_FALSE(gui.btnPlay->gameObject().activeSelf());
    EXPECT_EQ(gui.txtValue->text, std::to_string(c.price));
    gui.InfoAvatar("Knight", 0, false);  // owned: play, and the price keeps its old text
    EXPECT_TRUE(gui.btnPlay->gameObject().activeSelf());
    EXPECT_EQ(gui.txtValue->text, std::to_string(c.price));
  }
}

}  // namespace
