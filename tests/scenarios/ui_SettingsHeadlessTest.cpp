// The settings panel played through the real headless executable, pressing its controls as a
// finger would, from the menu and from the pause panel: each switch's effect on the game, the
// volumes, the choices surviving a restart of the game, and a stored value the game did not write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessProcess.h"
#include "support/ByLabel.h"
#include "support/TempFolder.h"

using Json = nlohmann::json;

namespace {

// The menu is up from 2.6 s; the first play shows the tutorial, the second starts a run.
const std::string kSettingsIntoRun =
    "{\"at\":4.0,\"press\":\"btnPlay\"}\n"
    "{\"at\":4.4,\"press\":\"btnTutor\"}\n"
    "{\"at\":5.0,\"press\":\"btnPlay\"}\n";

// Opens the panel from the menu at `at`, presses each control, and goes back.
std::string FromMenu(double at, const std::vector<std::string>& presses) {
  std::ostringstream s;
  s << "{\"at\":" << at << ",\"press\":\"btnSettings\"}\n";
  for (const std::string& p : presses) s << "{\"at\":" << at + 0.5 << ",\"press\":\"" << p << "\"}\n";
  s << "{\"at\":" << at + 0.7 << ",\"press\":\"btnSettingsBack\"}\n";
  return s.str();
}

double RectX(const Json& s, const char* control) { return s["ui"]["buttons"][control]["rect"][0].get<double>(); }

void WriteSettingsFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file);
  out << text;
}

TEST(SettingsHeadless, TheLeftHandMovesThePauseControlAndTheCornerControlsToTheLeft) {
  for (const bool left : {false, true}) {
    SCOPED_TRACE(left);
    const std::string presses = left ? FromMenu(2.8, {"tglLeftHanded"}) : FromMenu(2.8, {});
    const auto at = ByLabel(Snapshots("", presses + "{\"at\":3.9,\"dump\":\"menu\"}\n" + kSettingsIntoRun +
                                              "{\"at\":11.0,\"dump\":\"run\"}\n{\"at\":11.1,\"press\":\"btnPause\"}\n"
                                              "{\"at\":11.6,\"press\":\"btnPauseSettings\"}\n{\"at\":12.2,\"dump\":\"panel\"}\n"));
    const Json& run = at.at("run");
    EXPECT_EQ(run["ui"]["settings"]["leftHanded"], left);
    // the pause stands in the top corner under the thumb, inside the 48 px margin either way
    EXPECT_EQ(RectX(run, "btnPause"), left ? 48.0 : 1080.0 - 48 - 150);
    // the run's counters make room for it and keep their order
    EXPECT_LT(run["ui"]["labelRects"]["txtCoins"][0].get<double>(), run["ui"]["labelRects"]["txtRunDiamonds"][0].get<double>());
    EXPECT_EQ(run["ui"]["labelRects"]["txtCoins"][0].get<double>() > RectX(run, "btnPause"), left);
    EXPECT_EQ(RectX(at.at("menu"), "btnShop") < 540, left);
    EXPECT_EQ(RectX(at.at("panel"), "btnSettingsBack") < 540, left);
  }
}

TEST(SettingsHeadless, ReducedMotionTakesTheShakeFlashAndPunchOffADeathAndLeavesTheRunAsItWas) {
  std::vector<Json> runs[2];
  for (const bool reduced : {false, true}) {
    std::ostringstream script;
    script << (reduced ? FromMenu(2.8, {"tglReducedMotion"}) : FromMenu(2.8, {})) << kSettingsIntoRun;
    for (double t = 6; t < 20; t += 0.5) script << "{\"at\":" << t << ",\"dump\":\"t" << t << "\"}\n";
    script << "{\"at\":11.0,\"call\":\"Character.HitAttack\"}\n"
              "{\"at\":11.1,\"dump\":\"shake\"}\n{\"at\":11.25,\"dump\":\"landed\"}\n"
              "{\"at\":13.0,\"call\":\"GameManager.ContinueGame\"}\n";
    runs[reduced] = Snapshots("--seed 4", script.str());
  }
  const auto full = ByLabel(runs[0]), still = ByLabel(runs[1]);
  EXPECT_EQ(full.at("shake")["camera"]["noise"]["follow"], 5.0);
  EXPECT_EQ(still.at("shake")["camera"]["noise"]["follow"], 0.0);
  EXPECT_GT(full.at("landed")["camera"]["hit"]["flash"].get<double>(), 1);
  EXPECT_GT(full.at("landed")["camera"]["hit"]["punch"].get<double>(), 0.05);
  EXPECT_EQ(still.at("landed")["camera"]["hit"]["flash"], 0.0);
  EXPECT_EQ(still.at("landed")["camera"]["hit"]["punch"], 0.0);
  // the hit-stop holds the view still all the same: it shows the blow without moving anything
  EXPECT_EQ(still.at("shake")["camera"]["hit"]["hitStop"], full.at("shake")["camera"]["hit"]["hitStop"]);
  // the game's own timings stay: the run, the runner, the track, pickups, missions, sounds
  ASSERT_EQ(runs[0].size(), runs[1].size());
  for (size_t i = 0; i < runs[0].size(); ++i) {
    Json a = runs[0][i], b = runs[1][i];
    for (Json* s : {&a, &b})
      for (const char* shown : {"camera", "ui", "settings"}) s->erase(shown);
    EXPECT_EQ(a, b) << runs[0][i]["label"];
  }
}

TEST(SettingsHeadless, ReducedMotionShortensThePanelsSlide) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    const std::string first = reduced ? FromMenu(2.8, {"tglReducedMotion"}) : "";
    const auto at = ByLabel(Snapshots("", first + "{\"at\":4.0,\"press\":\"btnSettings\"}\n"
                                                  "{\"at\":4.15,\"dump\":\"moving\"}\n{\"at\":4.8,\"dump\":\"rest\"}\n"));
    const double moving = at.at("moving")["ui"]["buttons"]["btnSettingsBack"]["rect"][1].get<double>();
    const double rest = at.at("rest")["ui"]["buttons"]["btnSettingsBack"]["rect"][1].get<double>();
    // the 0.3 s slide is half way at 0.15 s; reduced, it has landed
    EXPECT_EQ(moving == rest, reduced);
  }
}

TEST(SettingsHeadless, TheFrameRateSwitchShowsTheLabelAndTurnsItOffAgain) {
  const auto at = ByLabel(Snapshots("", "{\"at\":2.7,\"dump\":\"before\"}\n" + FromMenu(2.8, {"tglFps"}) +
                                            "{\"at\":4.5,\"dump\":\"on\"}\n" + FromMenu(4.6, {"tglFps"}) +
                                            "{\"at\":6.0,\"dump\":\"off\"}\n"));
  EXPECT_TRUE(at.at("before")["ui"]["fps"].is_null());
  EXPECT_EQ(at.at("on")["ui"]["fps"], "FPS :60");  // the headless step is 1/60 s
  EXPECT_EQ(at.at("on")["settings"]["Show FPS"], 1);
  EXPECT_TRUE(at.at("off")["ui"]["fps"].is_null());
  EXPECT_EQ(at.at("off")["settings"]["Show FPS"], 0);
}

TEST(SettingsHeadless, VibrationOffStopsTheDevicesPulsesAtADeath) {
  const auto at = ByLabel(Snapshots("", FromMenu(2.8, {"tglHaptics"}) + kSettingsIntoRun +
                                            "{\"at\":10.0,\"call\":\"Character.HitAttack\"}\n{\"at\":10.5,\"dump\":\"dead\"}\n"));
  const Json& dead = at.at("dead");
  EXPECT_FALSE(dead["haptics"]["enabled"].get<bool>());
  EXPECT_FALSE(dead["ui"]["settings"]["haptics"].get<bool>());
  EXPECT_EQ(dead["settings"]["Haptics"], 0);
  EXPECT_EQ(dead["haptics"]["pulses"], 1);  // asked for and counted; the device stays still
}

TEST(SettingsHeadless, TheVolumeSlidersSetTheVolumesAndTheSwitchesFacesFollow) {
  // the effects slider set by a press with a value; the music slider dragged by a finger from
  // the left end of its track to the middle, and then pressed down to nothing
  const auto first = ByLabel(Snapshots("", "{\"at\":2.8,\"press\":\"btnSettings\"}\n{\"at\":3.4,\"dump\":\"open\"}\n"));
  const Json track = first.at("open")["ui"]["buttons"]["sldMusic"]["rect"];
  const double y = track[1].get<double>() + track[3].get<double>() / 2;
  const double left = track[0].get<double>() + 32, middle = track[0].get<double>() + track[2].get<double>() / 2;
  std::ostringstream script;
  script << "{\"at\":2.8,\"press\":\"btnSettings\"}\n{\"at\":3.4,\"press\":\"sldSfx\",\"value\":0.35}\n"
         << "{\"at\":3.5,\"touch\":\"began\",\"x\":" << left << ",\"y\":" << y << "}\n"
         << "{\"at\":3.55,\"dump\":\"down\"}\n"
         << "{\"at\":3.6,\"touch\":\"moved\",\"x\":" << middle << ",\"y\":" << y + 40 << "}\n"
         << "{\"at\":3.7,\"touch\":\"ended\",\"x\":" << middle << ",\"y\":" << y + 40 << "}\n"
         << "{\"at\":3.8,\"dump\":\"dragged\"}\n{\"at\":3.9,\"press\":\"sldMusic\",\"value\":0}\n"
         << "{\"at\":4.0,\"press\":\"btnSettingsBack\"}\n{\"at\":4.6,\"dump\":\"menu\"}\n";
  const auto at = ByLabel(Snapshots("", script.str()));
  EXPECT_EQ(at.at("down")["ui"]["buttons"]["sldMusic"]["value"], 0.0);  // where the finger came down
  const Json& dragged = at.at("dragged");
  EXPECT_EQ(dragged["ui"]["buttons"]["sldMusic"]["value"], 0.5);
  EXPECT_EQ(dragged["ui"]["settings"]["musicVolume"], 0.5);
  EXPECT_NEAR(dragged["settings"]["Music Volume"].get<double>(), 0.5, 1e-6);
  EXPECT_NEAR(dragged["settings"]["SFX Volume"].get<double>(), 0.35, 1e-6);
  EXPECT_EQ(dragged["ui"]["settings"]["sfxVolume"], 0.35);
  // the menu's music switch shows off once the slider is down to nothing, the effects' still on
  const Json& buttons = at.at("menu")["ui"]["buttons"];
  EXPECT_TRUE(buttons.contains("btn_musica_off"));
  EXPECT_FALSE(buttons.contains("btn_musica_on"));
  EXPECT_TRUE(buttons.contains("btn_som_on"));
  EXPECT_EQ(at.at("menu")["settings"]["Music Volume"], 0.0);
}

TEST(SettingsHeadless, OneTapIsOneActionAndAPanelOnItsWayOutTakesNoPress) {
  // a second tap on the back control while the panel goes is refused, as a finger's would be
  const HeadlessRun twice = RunHeadless("", "{\"at\":2.8,\"press\":\"btnSettings\"}\n"
                                            "{\"at\":3.4,\"press\":\"btnSettingsBack\"}\n"
                                            "{\"at\":3.45,\"press\":\"tglFps\"}\n");
  EXPECT_EQ(twice.exitCode, 2);
  EXPECT_NE(twice.err.find("script line 3: control \"tglFps\" is on a panel that is leaving"), std::string::npos) << twice.err;
  // nor does the menu under it take a tap until it is gone; then it opens the panel afresh
  const HeadlessRun under = RunHeadless("", "{\"at\":2.8,\"press\":\"btnSettings\"}\n"
                                            "{\"at\":3.4,\"press\":\"btnSettingsBack\"}\n"
                                            "{\"at\":3.5,\"press\":\"btnPlay\"}\n");
  EXPECT_EQ(under.exitCode, 2);
  EXPECT_NE(under.err.find("script line 3: control \"btnPlay\" is covered"), std::string::npos) << under.err;
  const auto at = ByLabel(Snapshots("", "{\"at\":2.8,\"press\":\"btnSettings\"}\n{\"at\":3.4,\"press\":\"btnSettingsBack\"}\n"
                                        "{\"at\":3.8,\"dump\":\"gone\"}\n{\"at\":3.9,\"press\":\"btnSettings\"}\n"
                                        "{\"at\":4.6,\"press\":\"tglFps\"}\n{\"at\":4.7,\"dump\":\"again\"}\n"));
  EXPECT_EQ(at.at("gone")["ui"]["panels"], Json({"pl_menu"}));
  EXPECT_EQ(at.at("again")["ui"]["panels"], Json({"pl_menu", "pl_settings"}));
  EXPECT_TRUE(at.at("again")["ui"]["settings"]["fps"].get<bool>());
}

TEST(SettingsHeadless, TheChoicesSurviveARestartOfTheGame) {
  TempFolder data("settings-restart");
  const std::string dir = "--data-dir " + data.path().string();
  Snapshots(dir, FromMenu(2.8, {"tglLeftHanded", "tglFps", "tglReducedMotion", "tglColorSafe", "tglHaptics"}) +
                     "{\"at\":3.4,\"press\":\"sldMusic\",\"value\":0.25}\n{\"at\":4.0,\"dump\":\"set\"}\n");
  const auto at = ByLabel(Snapshots(dir, "{\"at\":3.0,\"dump\":\"menu\"}\n{\"at\":3.1,\"press\":\"btnSettings\"}\n"
                                         "{\"at\":3.8,\"dump\":\"panel\"}\n"));
  const Json& menu = at.at("menu");
  EXPECT_EQ(menu["ui"]["settings"], Json({{"colorSafe", true}, {"fps", true}, {"haptics", false}, {"language", "English"},
                                         {"leftHanded", true}, {"musicVolume", 0.25}, {"reducedMotion", true},
                                         {"sfxVolume", 1.0}}));
  // in effect from the start: the label shows, the shop is on the left, the device is still
  EXPECT_EQ(menu["ui"]["fps"], "FPS :60");
  EXPECT_LT(RectX(menu, "btnShop"), 540);
  EXPECT_FALSE(menu["haptics"]["enabled"].get<bool>());
  EXPECT_EQ(at.at("panel")["ui"]["buttons"]["sldMusic"]["value"], 0.25);
}

TEST(SettingsHeadless, AStoredValueTheGameDidNotWriteIsTreatedAsTheStoreSays) {
  struct Case {
    const char* what;
    const char* file;
    bool keptAside;
    const char* logged;
  } cases[] = {
      // a number but neither 0 nor 1: the switch keeps its default, and the value stays
      {"a switch of 7", R"({"format":"brimvault-settings","version":1,"ints":{"Haptics":7,"Left Handed":1},"floats":{},"strings":{}})",
       false, "Haptics holds 7, neither 0 nor 1; it stays on until it is set"},
      // another kind: the whole store is unreadable, kept aside, and the game starts from empty
      {"a switch as text", R"({"format":"brimvault-settings","version":1,"ints":{"score":900},"floats":{},"strings":{"Left Handed":"yes"}})",
       true, "Left Handed holds an integer, not a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder data("settings-bad");
    WriteSettingsFile(data / "settings.json", c.file);
    const auto at = ByLabel(Snapshots("--data-dir " + data.path().string(), "{\"at\":0.1,\"dump\":\"start\"}\n"));
    const Json& start = at.at("start");
    EXPECT_TRUE(start["ui"]["settings"]["haptics"].get<bool>());
    EXPECT_TRUE(start["haptics"]["enabled"].get<bool>());
    EXPECT_EQ(start["ui"]["settings"]["leftHanded"], !c.keptAside);
    EXPECT_EQ(std::filesystem::exists(data / "settings.json.unreadable"), c.keptAside);
    bool found = false;
    for (const Json& line : start["log"]) found = found || line["text"].get<std::string>().find(c.logged) != std::string::npos;
    EXPECT_TRUE(found) << start["log"].dump();
    if (!c.keptAside) {
      EXPECT_EQ(start["settings"]["Haptics"], 7);
    }
  }
}

TEST(SettingsHeadless, ANewBestGrowsItsRibbonOnTheGameOverPanelAndALesserRunShowsNone) {
  const auto at = ByLabel(Snapshots("", kSettingsIntoRun + "{\"at\":12.0,\"call\":\"Character.HitAttack\"}\n"
                                                           "{\"at\":12.75,\"dump\":\"growing\"}\n{\"at\":13.6,\"dump\":\"best\"}\n"
                                                           "{\"at\":14.0,\"press\":\"btnRestart\"}\n{\"at\":17.5,\"press\":\"btnPlay\"}\n"
                                                           "{\"at\":23.0,\"call\":\"Character.HitAttack\"}\n{\"at\":24.5,\"dump\":\"lesser\"}\n"));
  const Json& best = at.at("best")["ui"];
  ASSERT_EQ(best["labels"]["txtNewBest"], "NEW BEST");
  // it grows: smaller as the panel opens than once it is in
  EXPECT_LT(at.at("growing")["ui"]["labelRects"]["txtNewBest"][2].get<double>(), best["labelRects"]["txtNewBest"][2].get<double>());
  const Json& lesser = at.at("lesser");
  ASSERT_EQ(lesser["ui"]["panels"].back(), "pl_gameOver");
  EXPECT_LT(lesser["run"]["distance"].get<int>(), lesser["settings"]["distance"].get<int>());
  EXPECT_FALSE(lesser["ui"]["labels"].contains("txtNewBest"));
}

TEST(SettingsHeadless, TheLockedAvatarsBadgeSwaysOnItsHook) {
  const auto at = ByLabel(Snapshots("", "{\"at\":2.8,\"press\":\"btnNext\"}\n{\"at\":3.5,\"dump\":\"a\"}\n"
                                        "{\"at\":4.25,\"dump\":\"b\"}\n{\"at\":5.0,\"dump\":\"c\"}\n"));
  // a tilted badge's bounds are wider than an upright one's; they change as it swings
  ASSERT_TRUE(at.at("a")["ui"]["lock"].is_array());
  const double a = at.at("a")["ui"]["lock"][2].get<double>(), b = at.at("b")["ui"]["lock"][2].get<double>();
  const double c = at.at("c")["ui"]["lock"][2].get<double>();
  EXPECT_TRUE(a != b || b != c) << a << " " << b << " " << c;
}

}  // namespace
