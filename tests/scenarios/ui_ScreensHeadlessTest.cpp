// The screens played through the real headless executable by pressing their controls, as a
// finger would: start-up, the tutorial, a run with its HUD, pause, game over, both ways on,
// restart, the shop and buying an avatar.
#include <gtest/gtest.h>

#include "support/ByLabel.h"
#include "hosts/headless/HeadlessProcess.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

using Json = nlohmann::json;

namespace {

Json Panels(const Json& s) { return s["ui"]["panels"]; }
// Built by push_back onto an array, so a single name still gives a one-element array. Panels are
// compared with it in order, and one more open panel makes the two unequal.
Json P(std::initializer_list<const char*> names) {
  Json a = Json::array();
  for (const char* n : names) a.push_back(n);
  return a;
}

// The first press shows the tutorial; it is closed and play pressed again: a run.
const std::string kIntoRun =
    "{\"at\":3.0,\"press\":\"btnPlay\"}\n"
    "{\"at\":3.4,\"press\":\"btnTutor\"}\n"
    "{\"at\":4.0,\"press\":\"btnPlay\"}\n";

TEST(ScreensHeadless, StartUpShowsLoadingThenTheMenuAndTheFirstPlayTheTutorial) {
  const auto at = ByLabel(Snapshots("", "{\"at\":0.5,\"dump\":\"loading\"}\n{\"at\":2.6,\"dump\":\"menu\"}\n"
                                        "{\"at\":3.0,\"press\":\"btnPlay\"}\n{\"at\":3.5,\"dump\":\"tutor\"}\n"
                                        "{\"at\":3.6,\"press\":\"btnTutor\"}\n{\"at\":4.2,\"dump\":\"closed\"}\n"));
  const Json& loading = at.at("loading");
  EXPECT_EQ(Panels(loading), P({"pl_loading"}));
  // 0.5 / 0.9 is 0.5556, so the label rounds to 56 where cutting off the fraction would give 55.
  EXPECT_EQ(loading["ui"]["labels"]["txtProgressLoading"], "56%");  // 0.5 s of the 0.9 s fill
  EXPECT_EQ(Panels(at.at("menu")), P({"pl_menu"}));
  EXPECT_EQ(at.at("menu")["ui"]["labels"]["txtName"], "Knight");
  EXPECT_EQ(at.at("menu")["ui"]["labels"]["txtScore"], "50");
  // The tutorial lies over the menu without a change of state. Closing it stores tutor as 1, and
  // the next press of btnPlay then starts a run, which kIntoRun relies on.
  EXPECT_EQ(Panels(at.at("tutor")), P({"pl_menu", "pl_tutor"}));
  EXPECT_EQ(at.at("tutor")["state"], "menu");
  EXPECT_EQ(Panels(at.at("closed")), P({"pl_menu"}));
  EXPECT_EQ(at.at("closed")["settings"]["tutor"], 1);
}

TEST(ScreensHeadless, PlayBringsTheBossThenTheHudWhoseLabelsFollowTheRun) {
  // Play is pressed at 4.0, so the dump at 4.5 falls inside the menu's 0.6 s exit and the one at
  // 5.3 after it. The 7 added at 10.0 gives the coin label something to follow even if the runner
  // has collected nothing.
  const auto at = ByLabel(Snapshots("", kIntoRun + "{\"at\":4.5,\"dump\":\"swap\"}\n{\"at\":5.3,\"dump\":\"boss\"}\n"
                                                   "{\"at\":10.0,\"call\":\"GameManager.addScore\",\"args\":[7]}\n"
                                                   "{\"at\":10.1,\"dump\":\"run\"}\n"));
  EXPECT_EQ(Panels(at.at("swap")), P({"pl_menu"}));  // the menu plays its exit for 0.6 s
  EXPECT_EQ(Panels(at.at("boss")), P({"pl_game"}));
  EXPECT_TRUE(at.at("boss")["boss"].is_object());  // the boss's opening scene plays
  const Json& run = at.at("run");
  EXPECT_EQ(run["state"], "playing");
  // Each label is compared with the counters in the same snapshot, so coins picked up on the way
  // cannot upset the test. get<int>() drops any fraction, so the label must show whole metres,
  // rounded down.
  EXPECT_EQ(run["ui"]["labels"]["txtCoins"], std::to_string(run["run"]["scores"].get<int>()));
  EXPECT_EQ(run["ui"]["labels"]["txtMeters"], std::to_string(run["run"]["distance"].get<int>()) + "m");
  EXPECT_TRUE(run["ui"]["buttons"]["btnPause"]["interactable"].get<bool>());
}

TEST(ScreensHeadless, AShieldsBarEndsItFiveSecondsLater) {
  // The shield is placed 3 ahead at 10.0 and taken soon after, so its five seconds are about half
  // gone at 12.5 and over by 15.9. The last dump leaves the bar another 0.9 s to fade.
  const auto at = ByLabel(Snapshots("", kIntoRun + "{\"at\":10.0,\"call\":\"Pickup.PlaceAhead\",\"args\":[\"Shield\",3]}\n"
                                                   "{\"at\":12.5,\"dump\":\"on\"}\n{\"at\":15.9,\"dump\":\"ending\"}\n"
                                                   "{\"at\":16.8,\"dump\":\"off\"}\n"));
  const Json& on = at.at("on");
  ASSERT_TRUE(on["ui"]["bars"]["shield"].is_number());
  EXPECT_GT(on["ui"]["bars"]["shield"].get<double>(), 0.3);
  EXPECT_FALSE(on["runner"]["isCollision"].get<bool>());
  EXPECT_TRUE(at.at("ending")["runner"]["isCollision"].get<bool>());  // over: collisions count again
  EXPECT_TRUE(at.at("off")["ui"]["bars"]["shield"].is_null());          // and the bar has faded away
}

TEST(ScreensHeadless, DeathOpensTheGameOverPanelAndADiamondContinueRevives) {
  // a hit kills the runner, whose death sequence sets the state; the panel follows by 0.6 s
  const auto lines = Snapshots("", kIntoRun + "{\"at\":10.0,\"call\":\"Savadata.SetDiamont\",\"args\":[-10]}\n"
                                              "{\"at\":10.0,\"call\":\"Character.HitAttack\"}\n"
                                              "{\"at\":10.0,\"dump\":\"dead\"}\n"
                                              "{\"at\":10.55,\"dump\":\"before\"}\n{\"at\":10.65,\"dump\":\"after\"}\n"
                                              "{\"at\":11.5,\"dump\":\"offer\"}\n{\"at\":11.6,\"press\":\"btnDiamont\"}\n"
                                              "{\"at\":12.5,\"dump\":\"revived\"}\n");
  const auto go = ByLabel(lines);
  ASSERT_EQ(go.at("dead")["state"], "gameOver");
  EXPECT_EQ(Panels(go.at("before")), P({"pl_game"}));
  EXPECT_EQ(Panels(go.at("after")), P({"pl_gameOver"}));
  const Json& offer = go.at("offer");
  EXPECT_EQ(offer["settings"]["diamont"], 10);
  EXPECT_TRUE(offer["ui"]["buttons"]["btnDiamont"]["interactable"].get<bool>());  // exactly the price
  EXPECT_EQ(offer["ui"]["labels"]["txtDiamontValue"], "10");
  EXPECT_TRUE(offer["audio"]["mute"].get<bool>());
  const Json& revived = go.at("revived");
  EXPECT_EQ(revived["settings"]["diamont"], 0);
  EXPECT_EQ(revived["state"], "playing");
  EXPECT_EQ(Panels(revived), P({"pl_game"}));
  EXPECT_TRUE(revived["runner"]["isAlive"].get<bool>());
  EXPECT_FALSE(revived["audio"]["mute"].get<bool>());
  // the revived runner still stands, and the HUD shows how far the run has come
  ASSERT_GT(revived["run"]["distance"].get<int>(), 0);
  EXPECT_EQ(revived["ui"]["labels"]["txtMeters"], std::to_string(revived["run"]["distance"].get<int>()) + "m");
}

TEST(ScreensHeadless, AWatchedVideoRevivesAndASkippedOneKeepsThePanelOpen) {
  // muted stands for more than the sound: true also means the game-over panel is still open, so it
  // picks the panel expected at the end of the loop.
  struct Case {
    const char* end;
    const char* state;
    bool muted;
  } cases[] = {{"Ads.Finish", "playing", false}, {"Ads.Skip", "gameOver", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    // The video is ended by a call 0.5 s after btnVideo is pressed, not left to run out, and the
    // dump 0.9 s later gives the panels time to change.
    const auto at = ByLabel(Snapshots("", kIntoRun + "{\"at\":10.0,\"call\":\"Character.HitAttack\"}\n"
                                                     "{\"at\":11.6,\"press\":\"btnVideo\"}\n"
                                                     "{\"at\":12.1,\"call\":\"" + c.end + "\"}\n"
                                                     "{\"at\":13.0,\"dump\":\"after\"}\n"));
    const Json& after = at.at("after");
    EXPECT_EQ(after["state"], c.state);
    EXPECT_EQ(after["audio"]["mute"].get<bool>(), c.muted);
    EXPECT_EQ(Panels(after), P({c.muted ? "pl_gameOver" : "pl_game"}));
  }
}

TEST(ScreensHeadless, RestartReturnsToASilentLoadingScreenThenTheMenuAndItsMusic) {
  const auto at = ByLabel(Snapshots("", kIntoRun + "{\"at\":10.0,\"call\":\"GameManager.GameState\",\"args\":[\"gameOver\"]}\n"
                                                   "{\"at\":11.2,\"press\":\"btnRestart\"}\n{\"at\":11.3,\"dump\":\"loading\"}\n"
                                                   "{\"at\":12.4,\"dump\":\"still\"}\n{\"at\":14.0,\"dump\":\"menu\"}\n"));
  EXPECT_EQ(Panels(at.at("loading")), P({"pl_loading"}));
  // the dead run's track is not brought back by the restart's unmute
  EXPECT_EQ(Panels(at.at("still")), P({"pl_loading"}));
  EXPECT_TRUE(at.at("still")["audio"]["music"].is_null());
  EXPECT_EQ(Panels(at.at("menu")), P({"pl_menu"}));
  EXPECT_FALSE(at.at("menu")["audio"]["mute"].get<bool>());
  EXPECT_EQ(at.at("menu")["audio"]["music"], "menu");
}

TEST(ScreensHeadless, PauseHaltsTheRunAndResumeGoesOn) {
  // Two dumps half a second apart inside the pause are needed to show that the runner stands
  // still. The one after btnResume waits 0.7 s, so that the panel has gone and the runner has
  // moved.
  const auto at = ByLabel(Snapshots("", kIntoRun + "{\"at\":10.0,\"press\":\"btnPause\"}\n{\"at\":10.5,\"dump\":\"paused\"}\n"
                                                   "{\"at\":11.0,\"dump\":\"still\"}\n{\"at\":11.1,\"press\":\"btnResume\"}\n"
                                                   "{\"at\":11.8,\"dump\":\"resumed\"}\n"));
  const Json& paused = at.at("paused");
  EXPECT_EQ(Panels(paused), P({"pl_game", "pl_paude"}));
  EXPECT_EQ(paused["runner"]["position"], at.at("still")["runner"]["position"]);
  EXPECT_TRUE(paused["audio"]["mute"].get<bool>());
  const Json& resumed = at.at("resumed");
  EXPECT_EQ(Panels(resumed), P({"pl_game"}));
  EXPECT_NE(resumed["runner"]["position"], paused["runner"]["position"]);
  EXPECT_FALSE(resumed["audio"]["mute"].get<bool>());
}

TEST(ScreensHeadless, BuyingAnAvatarAndTheShopsCoinOffer) {
  // The steps build on each other. Coins go 50 + 400 = 450, less 150 for the archer = 300, less
  // 250 for the shop's offer = 50; that offer takes the diamonds from 20 to 30.
  const auto at = ByLabel(Snapshots("", "{\"at\":2.6,\"call\":\"Savadata.SetScore\",\"args\":[400]}\n"
                                        "{\"at\":2.7,\"press\":\"btnNext\"}\n{\"at\":2.8,\"dump\":\"archer\"}\n"
                                        "{\"at\":2.9,\"press\":\"btnPush\"}\n{\"at\":3.0,\"dump\":\"bought\"}\n"
                                        "{\"at\":3.1,\"press\":\"btnShop\"}\n{\"at\":3.6,\"dump\":\"shop\"}\n"
                                        "{\"at\":3.7,\"press\":\"btnCoin\"}\n{\"at\":3.8,\"dump\":\"paid\"}\n"
                                        "{\"at\":3.9,\"press\":\"btnCloseShop\"}\n{\"at\":4.4,\"dump\":\"closed\"}\n"));
  const Json& archer = at.at("archer");
  EXPECT_EQ(archer["ui"]["labels"]["txtName"], "Archer");
  EXPECT_EQ(archer["ui"]["labels"]["txtValue"], "150");
  EXPECT_TRUE(archer["ui"]["buttons"]["btnPush"]["interactable"].get<bool>());
  // For an avatar not yet owned btnPlay is missing from the map, not merely disabled, so
  // contains() is asked; the const operator[] must not be used on a missing key.
  EXPECT_FALSE(archer["ui"]["buttons"].contains("btnPlay"));
  const Json& bought = at.at("bought");
  EXPECT_EQ(bought["settings"]["score"], 300);  // the menu had 50, then 400 more
  EXPECT_EQ(bought["ui"]["labels"]["txtScore"], "300");
  EXPECT_TRUE(bought["ui"]["buttons"].contains("btnPlay"));
  const Json& shop = at.at("shop");
  EXPECT_EQ(Panels(shop), P({"pl_menu", "pl_shop"}));
  EXPECT_TRUE(shop["ui"]["buttons"]["btnCoin"]["interactable"].get<bool>());
  EXPECT_EQ(shop["ui"]["labels"]["txtShopValue"], "250");
  const Json& paid = at.at("paid");
  EXPECT_EQ(paid["settings"]["score"], 50);
  EXPECT_EQ(paid["settings"]["diamont"], 30);
  EXPECT_EQ(paid["ui"]["labels"]["txtDiamont"], "30");
  EXPECT_EQ(Panels(at.at("closed")), P({"pl_menu"}));
  EXPECT_TRUE(at.at("closed")["ui"]["lock"].is_null());  // bought: the badge has popped away
}

TEST(ScreensHeadless, ALockedAvatarsBadgeSitsBesideTheBuyButtonClearOfTheAvatar) {
  const auto at = ByLabel(Snapshots("", "{\"at\":2.7,\"press\":\"btnNext\"}\n{\"at\":3.4,\"dump\":\"archer\"}\n"
                                        "{\"at\":3.5,\"press\":\"btnPrevious\"}\n{\"at\":4.2,\"dump\":\"knight\"}\n"));
  const Json& archer = at.at("archer");
  ASSERT_TRUE(archer["ui"]["lock"].is_array());
  // The rectangles are read as x, y, width, height, with y growing upwards: lock[0] + lock[2] is
  // the badge's right edge and lock[1] + lock[3] its top, which may reach the name's y but not
  // pass it.
  const Json lock = archer["ui"]["lock"], buy = archer["ui"]["buttons"]["btnPush"]["rect"],
             name = archer["ui"]["labelRects"]["txtName"];
  const double lockMidY = lock[1].get<double>() + lock[3].get<double>() / 2;
  // on the buy button's row, to its left without touching it, and below the name, so the
  // avatar standing above the name is never covered
  EXPECT_GT(lockMidY, buy[1].get<double>());
  EXPECT_LT(lockMidY, buy[1].get<double>() + buy[3].get<double>());
  EXPECT_LE(lock[0].get<double>() + lock[2].get<double>(), buy[0].get<double>());
  EXPECT_GE(lock[0].get<double>(), 0.0);
  EXPECT_LE(lock[1].get<double>() + lock[3].get<double>(), name[1].get<double>());
  EXPECT_TRUE(at.at("knight")["ui"]["lock"].is_null());  // an owned avatar shows no badge
}

// A quick tap: down, and up again 20 ms later, at a point in screen pixels (origin bottom-left).
std::string Tap(double at, int x, int y) {
  const auto touch = [&](double t, const char* phase) {
    return "{\"at\":" + std::to_string(t) + ",\"touch\":\"" + phase + "\",\"x\":" + std::to_string(x) +
           ",\"y\":" + std::to_string(y) + "}\n";
  };
  return touch(at, "began") + touch(at + 0.02, "ended");
}

// The start a player makes: play, the tutorial's GOT IT, play again.
const std::string kBase =
    "{\"at\":2.5,\"press\":\"btnPlay\"}\n{\"at\":3.5,\"press\":\"btnTutor\"}\n{\"at\":4.5,\"press\":\"btnPlay\"}\n";

// Players double-tap and press while panels move: a panel that is closing, or has handed
// over, takes no press, so one tap is one action. Seed 2's unsteered runner dies at about
// 13 s with 21 diamonds stored, seed 1's at about 15 s; the controls' centres are those of
// a 1080x1920 screen.
TEST(ScreensHeadless, APanelOnItsWayOutTakesNoSecondTap) {
  const auto continueAt = [](double t) { return Tap(t, 540, 760); };
  const auto resumeAt = [](double t) { return Tap(t, 540, 830); };
  struct Case {
    const char* name;
    const char* seed;
    std::string taps;  // after the start
    double look;       // when the run is looked at
    int diamonds;  // stored then
  };
  const Case cases[] = {
      {"a double tap on CONTINUE charges once", "2", continueAt(14.0) + continueAt(14.14), 16.7, 11},
      {"CONTINUE then RESTART: the continue alone", "2", continueAt(14.0) + Tap(14.1, 540, 380), 16.6, 11},
      {"a double tap on RESUME resumes once", "1",
       "{\"at\":10.0,\"press\":\"btnPause\"}\n" + resumeAt(11.0) + resumeAt(11.14), 12.5, 20},
      // the menu's top slides up as it goes: the tap is on where SHOP has moved to
      {"SHOP during the menu's exit after PLAY", "1", Tap(4.52, 897, 1870), 9.5, 20},
      {"the next avatar during the menu's exit", "1", Tap(4.52, 957, 920), 9.5, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto at = ByLabel(Snapshots("--seed " + std::string(c.seed),
                                      kBase + c.taps + "{\"at\":" + std::to_string(c.look) + ",\"dump\":\"run\"}\n"));
    const Json& run = at.at("run");
    EXPECT_EQ(run["settings"]["diamont"], c.diamonds);
    EXPECT_EQ(run["state"], "playing");
    EXPECT_EQ(Panels(run), P({"pl_game"}));
    EXPECT_GT(run["runner"]["speedMove"].get<double>(), 0);  // it runs, and nothing covers it
    // every way out of a muting panel unmuted the music exactly once
    EXPECT_FALSE(run["audio"]["mute"].get<bool>());
    EXPECT_TRUE(run["audio"]["music"].is_string());
    EXPECT_EQ(run["menu"]["name"], "Knight");  // the owned avatar runs, and no other
  }
}

TEST(ScreensHeadless, APressOnAControlAFingerCouldNotReachIsAnErrorNamingTheLine) {
  struct Case {
    std::string script;
    const char* message;
  } cases[] = {
      {"{\"at\":0.5,\"press\":\"btnPlay\"}\n", "script line 1: no active control named \"btnPlay\""},
      {"{\"at\":2.6,\"dump\":\"m\"}\n{\"at\":2.7,\"press\":\"btnNext\"}\n{\"at\":2.8,\"press\":\"btnPush\"}\n",
       "script line 3: control \"btnPush\" is not interactable"},  // 150 coins, 50 stored
      {"{\"at\":3.0,\"press\":\"btnPlay\"}\n{\"at\":3.5,\"press\":\"btnNext\"}\n",
       "script line 2: control \"btnNext\" is covered by \"tutorWindow\""},  // the tutorial lies over the menu
      {kBase + "{\"at\":4.7,\"press\":\"btnShop\"}\n",
       "script line 4: control \"btnShop\" is on a panel that is leaving"},  // the menu hands over to the run
  };
  for (const Case& c : cases) {
    const HeadlessRun run = RunHeadless("", c.script);
    EXPECT_EQ(run.exitCode, 2) << c.script;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
