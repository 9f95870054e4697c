// Pauses and continues in whole runs through the real headless executable: the track is laid
// by one chain whatever interrupts it, a paused run stays paused until its resume, a continue
// revives the runner on the next module, and each game over stores only what is new.
#include <gtest/gtest.h>

#include "support/ByLabel.h"
#include "support/TempFolder.h"
#include "hosts/headless/HeadlessProcess.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

using Json = nlohmann::json;

namespace {

// Play pressed twice (the tutorial, then the run), then the lines given.
std::string Played(const std::string& lines) {
  return "{\"at\":3.0,\"call\":\"GameManager.OnPlayerGame\"}\n"
         "{\"at\":3.5,\"call\":\"GameManager.OnPlayerGame\"}\n" +
         lines;
}

size_t Modules(const std::string& seed, const std::string& lines) {
  const auto at = ByLabel(Snapshots("--seed " + seed, Played(lines)));
  EXPECT_EQ(at.at("x")["state"], "playing") << lines;
  return at.at("x")["track"]["modules"].size();
}

TEST(PauseContinueHeadless, ARunInterruptedWhileTheGeneratorWaitsGoesOnWithOneChain) {
  struct Case {
    const char* name;
    const char* interrupted;  // the script with the interruption
    const char* plain;        // the same run interrupted after the generator's wait
    size_t extra;             // the modules the interruption may add (a resume's curve, and the
                              // module a runner held back has not left yet to fall away)
  };
  const Case cases[] = {
      {"a pause shorter than a module's interval",
       "{\"at\":10.1,\"call\":\"GameManager.IsPauded\"}\n{\"at\":10.3,\"call\":\"GameManager.IsPauded\"}\n"
       "{\"at\":13.9,\"dump\":\"x\"}\n",
       "{\"at\":13.9,\"dump\":\"x\"}\n", 2},
      {"a continue while the game over's last wait is under way",
       "{\"at\":12.0,\"call\":\"Character.HitAttack\"}\n{\"at\":12.1,\"call\":\"GameManager.ContinueGame\"}\n"
       "{\"at\":14.0,\"dump\":\"x\"}\n",
       "{\"at\":12.0,\"call\":\"Character.HitAttack\"}\n{\"at\":13.0,\"call\":\"GameManager.ContinueGame\"}\n"
       "{\"at\":14.0,\"dump\":\"x\"}\n",
       0},
  };
  for (const Case& c : cases) {
    for (const char* seed : {"1", "3"}) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + seed);
      const size_t plain = Modules(seed, c.plain);
      const size_t interrupted = Modules(seed, c.interrupted);
      EXPECT_GE(interrupted, plain);
      EXPECT_LE(interrupted, plain + c.extra);
    }
  }
}

// A projectile's boost during a pause, and an enemy in reach of the paused runner: neither
// moves anything until the resume, which is the second call of the toggle.
TEST(PauseContinueHeadless, APausedRunStaysStillUntilTheResume) {
  const auto at = ByLabel(Snapshots("--seed 7", Played("{\"at\":10.0,\"call\":\"GameManager.IsPauded\"}\n"
                                                    "{\"at\":10.2,\"call\":\"Enemy.PlaceAhead\",\"args\":[\"EnemySwing\",4]}\n"
                                                    "{\"at\":10.4,\"dump\":\"paused\"}\n"
                                                    "{\"at\":10.5,\"call\":\"GameManager.SetSpeedCharacter\",\"args\":[2]}\n"
                                                    "{\"at\":11.5,\"dump\":\"hit\"}\n"
                                                    "{\"at\":11.5,\"call\":\"GameManager.IsPauded\"}\n"
                                                    "{\"at\":11.6,\"dump\":\"resumed\"}\n")));
  const Json& paused = at.at("paused");
  const Json& hit = at.at("hit");
  const Json& resumed = at.at("resumed");
  EXPECT_EQ(hit["state"], "playing");
  EXPECT_EQ(hit["runner"]["speedMove"], 0.0);
  EXPECT_EQ(hit["runner"]["position"], paused["runner"]["position"]);
  EXPECT_EQ(hit["run"]["currentSpeedCharacter"], 0.0);
  // the placed enemy and any the track laid: none attacks the halted runner
  ASSERT_GE(hit["enemies"].size(), 1u);
  for (const Json& enemy : hit["enemies"]) EXPECT_FALSE(enemy["attacking"].get<bool>());
  EXPECT_EQ(resumed["run"]["currentSpeedCharacter"], 7.0);
  EXPECT_EQ(resumed["runner"]["speedMove"], 7.0);
  EXPECT_TRUE(resumed["runner"]["isAlive"].get<bool>());
}

// A boost a moment before the pause: its speed change, still under way, does not carry the
// paused runner on when it ends.
TEST(PauseContinueHeadless, ABoostJustBeforeAPauseLeavesThePausedRunnerStill) {
  for (const char* pause : {"10.3", "10.6", "11.0"}) {
    SCOPED_TRACE(std::string("paused at ") + pause);
    const auto at = ByLabel(Snapshots("--seed 1", Played("{\"at\":10.0,\"call\":\"GameManager.SetSpeedCharacter\",\"args\":[2]}\n"
                                                      "{\"at\":" + std::string(pause) + ",\"call\":\"GameManager.IsPauded\"}\n"
                                                      "{\"at\":11.1,\"dump\":\"a\"}\n{\"at\":13.0,\"dump\":\"b\"}\n")));
    ASSERT_EQ(at.at("b")["state"], "playing");
    EXPECT_EQ(at.at("a")["runner"]["distance"], at.at("b")["runner"]["distance"]);
    EXPECT_EQ(at.at("b")["runner"]["speedMove"], 0.0);
  }
}

TEST(PauseContinueHeadless, AContinueStoresOnlyWhatTheRunGatheredSinceTheLastGameOver) {
  const auto at = ByLabel(Snapshots("--seed 7", Played("{\"at\":15,\"dump\":\"d1\"}\n"
                                                    "{\"at\":16,\"call\":\"GameManager.ContinueGame\"}\n"
                                                    "{\"at\":24,\"dump\":\"d2\"}\n")));
  const Json& d1 = at.at("d1");
  const Json& d2 = at.at("d2");
  ASSERT_EQ(d1["state"], "gameOver");
  ASSERT_EQ(d2["state"], "gameOver");
  ASSERT_GT(d2["run"]["scores"].get<int>(), d1["run"]["scores"].get<int>());  // coins after the continue
  // 50 stored at the start; the dead runner collects nothing, so each game over has stored all
  // the run counts
  for (const Json* d : {&d1, &d2}) EXPECT_EQ((*d)["settings"]["score"].get<int>(), 50 + (*d)["run"]["scores"].get<int>());
  EXPECT_EQ(d2["settings"]["distance"], d2["run"]["distance"]);  // the best distance, beaten by the continued run
}

// Seed 29 dies on a module; the continue revives it on the next one, not two on, and every
// module it has passed leaves the track.
TEST(PauseContinueHeadless, AContinueRevivesTheRunnerOnTheNextModuleAndTheTrackBehindItLeaves) {
  const auto at = ByLabel(Snapshots("--seed 29", Played("{\"at\":13.3,\"dump\":\"dead\"}\n"
                                                     "{\"at\":13.4,\"call\":\"GameManager.ContinueGame\"}\n"
                                                     "{\"at\":14.0,\"dump\":\"revived\"}\n"
                                                     "{\"at\":25,\"dump\":\"later\"}\n")));
  const Json& dead = at.at("dead");
  const Json& revived = at.at("revived");
  ASSERT_EQ(dead["state"], "gameOver");
  ASSERT_EQ(revived["state"], "playing");
  // along the first straight run, 4.5 a module: in the middle of the module after the one it
  // died on, which has gone
  const double died = dead["runner"]["position"][2].get<double>();
  const double standing = revived["runner"]["position"][2].get<double>();
  EXPECT_GT(standing - died, 0);
  EXPECT_LT(standing - died, 4.5 + 2.25 + 0.01);
  // later it has run on over the right curve without turning and fallen off it: no module it
  // passed (the one it was revived on, the ladder, the curve) is left at the head of the track
  ASSERT_EQ(revived["track"]["modules"][1], "ladder_1");
  ASSERT_EQ(revived["track"]["modules"][2], "m_1_dir");
  const Json& later = at.at("later");
  EXPECT_EQ(later["state"], "gameOver");
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(later["track"]["modules"][i], "ladder_1") << i;
    EXPECT_NE(later["track"]["modules"][i], "m_1_dir") << i;
  }
}

// The perfect bot on seed 2 with the tutorial seen, killed at `at`: it continues at once, and
// the revived runner stands on whole floor, runs on and lives. Deaths at a module's end, where
// the dead copy still touches the module the runner is revived on, used to crumble that module
// under the revived runner.
TEST(PauseContinueHeadless, ARevivedRunnerStandsOnWholeFloorWhereverTheRunnerDied) {
  const struct {
    const char* where;
    double at;
  } cases[] = {
      {"in the middle of the first module", 18.0},
      {"at the end of the first module, touching the second", 20.0},
      {"at the end of a module after a turn to the right", 21.75},
      {"at the end of a module further on", 24.25},
      {"on the opening's ladder", 17.0},
      {"on a curve to the right", 20.75},
      {"just past a curve to the left", 26.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    TempFolder folder("revival");
    std::ofstream(folder / "settings.json")
        << Json{{"format", "brimvault-settings"}, {"version", 1}, {"floats", Json::object()}, {"strings", Json::object()},
                {"ints", {{"distance", 130}, {"tutor", 1}}}}
               .dump();
    std::ostringstream script;
    script << "{\"at\":" << c.at << ",\"call\":\"Character.HitAttack\"}\n"
           << "{\"at\":" << c.at + 0.05 << ",\"dump\":\"dead\"}\n";
    for (int i = 0; i < 60; ++i) script << "{\"at\":" << c.at + 1 + i * 0.1 << ",\"dump\":\"after\"}\n";
    script << "{\"at\":" << c.at + 7 << ",\"dump\":\"later\"}\n";
    const auto shots = Snapshots("--bot perfect --seed 2 --runs 2 --seconds " + std::to_string(c.at + 7.5) +
                                     " --data-dir " + folder.path().string(),
                                 script.str());
    const auto at = ByLabel(shots);
    const Json& dead = at.at("dead");
    ASSERT_EQ(dead["state"], "gameOver");
    ASSERT_EQ(dead["bot"]["continues"], 0);
    // from the continue on, the runner is on the floor, 2 seconds still and then running
    double revivedAt = -1;
    for (const Json& s : shots) {
      if (s["label"] != "after" || s["state"] != "playing") continue;
      if (revivedAt < 0) revivedAt = s["time"].get<double>();
      const double height = s["runner"]["position"][1].get<double>();
      if (!s["runner"]["isAlive"].get<bool>() || height < 0.03) {  // it stands at 0.08, and jumps up
        ADD_FAILURE() << "off the floor at " << s["time"] << " s: " << s["runner"]["position"].dump() << ", track "
                      << s["track"]["modules"].dump();
        break;
      }
    }
    ASSERT_GT(revivedAt, 0) << "no continue";
    ASSERT_LT(revivedAt, c.at + 2);
    // and it runs on from the run's distance, with the track ahead of it
    const Json& later = at.at("later");
    EXPECT_EQ(later["state"], "playing");
    EXPECT_EQ(later["bot"]["continues"], 1);
    EXPECT_GT(later["run"]["distance"].get<int>(), dead["run"]["distance"].get<int>() + 10);
  }
}

}  // namespace
