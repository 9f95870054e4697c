// The runner's best on the track through the real headless executable: the gate stands where
// the runner's distance reaches the stored best (on the next straight when a curve lies there),
// passing it plays the NEW BEST moment once, and with no best there is no gate.
#include <gtest/gtest.h>

#include "hosts/headless/HeadlessProcess.h"
#include "support/TempFolder.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

using Json = nlohmann::json;

namespace {

// A data folder whose stored best is `best` metres, the tutorial already seen.
void StoreBest(const TempFolder& folder, int best) {
  std::ofstream(folder / "settings.json")
      << Json{{"format", "brimvault-settings"}, {"version", 1}, {"floats", Json::object()}, {"strings", Json::object()},
              {"ints", {{"distance", best}, {"tutor", 1}}}}
             .dump();
}

// A perfect bot's run past `best`, a dump every twentieth of a second once it runs.
std::vector<Json> RunPast(const TempFolder& folder, int best) {
  std::ostringstream script;
  for (double at = 8; at < 8 + (best + 20) / 7.0; at += 0.05) script << "{\"at\":" << at << ",\"dump\":\"t\"}\n";
  return Snapshots("--bot perfect --distance " + std::to_string(best + 15) + " --seed 2 --data-dir " + folder.path().string(),
                   script.str());
}

double Apart(const Json& a, const Json& b) {
  return std::hypot(a[0].get<double>() - b[0].get<double>(), a[2].get<double>() - b[2].get<double>());
}

TEST(BestMarkerHeadless, TheGateStandsWhereTheBestEndsAndOnTheNextStraightAtACurve) {
  const struct {
    const char* where;
    int best;
    bool curve;  // the opening's first curve lies at 38 to 42 metres
  } cases[] = {{"on the first straight", 25, false}, {"on the opening's first curve", 40, true}, {"further on", 130, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    TempFolder folder("best-marker");
    StoreBest(folder, c.best);
    const auto shots = RunPast(folder, c.best);
    const Json* gate = nullptr;
    const Json* reached = nullptr;  // the runner where its distance reaches the best
    double nearest = 1e9, nearestAt = 0;
    int passes = 0;
    bool wasPassed = false;
    for (const Json& s : shots) {
      if (!s.contains("runner") || s["runner"].is_null() || s["state"] != "playing") continue;
      EXPECT_EQ(s["track"]["bestMarker"], c.best);
      const double run = s["runner"]["distance"].get<double>();
      const bool passed = s["track"]["newBest"]["passed"];
      // the gate watches the runner's distance as the frame ends: a frame's run late at most
      if (passed) {
        EXPECT_GE(run, c.best) << "passed early";
      }
      if (run >= c.best + 0.5) {
        EXPECT_TRUE(passed) << "not passed at " << run;
      }
      if (passed && !wasPassed) ++passes;
      wasPassed = passed;
      if (!s["track"]["bestMarkerAt"].is_null()) {
        if (gate) {
          EXPECT_EQ(*gate, s["track"]["bestMarkerAt"]) << "the gate stays where it was placed";
        }
        gate = &s["track"]["bestMarkerAt"];
      }
      if (!reached && run >= c.best) reached = &s["runner"]["position"];
      if (gate && run >= c.best - 2 && run <= c.best + 8) {
        const double apart = Apart(*gate, s["runner"]["position"]);
        if (apart < nearest) {
          nearest = apart;
          nearestAt = run;
        }
      }
    }
    ASSERT_NE(gate, nullptr) << "no gate was placed";
    ASSERT_NE(reached, nullptr) << "the run did not reach its best";
    EXPECT_EQ(passes, 1);
    // the runner goes through the gate: on its way, within a lane of its middle
    EXPECT_LT(nearest, 1.7);
    if (c.curve) {
      // where the best ends the runner is on the curve; the gate waits just after it
      EXPECT_GT(Apart(*gate, *reached), 1.5);
      EXPECT_GT(nearestAt, c.best);
      EXPECT_LT(nearestAt, c.best + 8);
    } else {
      EXPECT_LT(Apart(*gate, *reached), 1.7);
    }
  }
}

// A continue revives the runner at a revival point, from where it counts on from the run's
// distance: the gate stands where that count reaches the best, however far the revival point
// lies from where the runner fell.
TEST(BestMarkerHeadless, AfterAContinueTheGateStandsWhereTheCountedDistanceReachesTheBest) {
  constexpr int kBest = 130;
  const struct {
    const char* when;
    double killAt;       // the perfect bot runs from about 7 s, at 7 m/s
    bool placedBefore;  // the gate stood on the track before the fall
  } cases[] = {{"a fall before the gate is in sight", 11.0, false}, {"a fall with the gate in sight", 20.5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    TempFolder folder("best-continue");
    StoreBest(folder, kBest);
    std::ostringstream script;
    script << "{\"at\":" << c.killAt << ",\"call\":\"Character.HitAttack\"}\n";
    for (double at = 8; at < 45; at += 0.05) script << "{\"at\":" << at << ",\"dump\":\"t\"}\n";
    const auto shots =
        Snapshots("--bot perfect --runs 2 --seconds 45 --seed 2 --data-dir " + folder.path().string(), script.str());
    bool fell = false, placedBeforeFall = false, revived = false;
    const Json* reached = nullptr;
    const Json* gate = nullptr;
    for (const Json& s : shots) {
      if (!s.contains("track") || s["runner"].is_null()) continue;
      if (s["state"] == "gameOver") fell = true;
      if (!fell && !s["track"]["bestMarkerAt"].is_null()) placedBeforeFall = true;
      if (!fell || s["state"] != "playing") continue;
      revived = true;
      if (!s["track"]["bestMarkerAt"].is_null()) gate = &s["track"]["bestMarkerAt"];
      if (s["runner"]["distance"].get<double>() >= kBest) {
        reached = &s["runner"]["position"];
        break;
      }
    }
    ASSERT_TRUE(revived) << "the run did not go on after its fall";
    EXPECT_EQ(placedBeforeFall, c.placedBefore);
    ASSERT_NE(reached, nullptr) << "the revived run did not reach its best";
    ASSERT_NE(gate, nullptr) << "no gate stood after the continue";
    EXPECT_LT(Apart(*gate, *reached), 1.7);
  }
}

TEST(BestMarkerHeadless, PassingTheBestPlaysItsMomentOnceAndTheRunGoesOn) {
  TempFolder folder("best-moment");
  StoreBest(folder, 60);
  const auto shots = RunPast(folder, 60);
  double popMax = 0;
  int stingers = 0;
  for (const Json& s : shots) {
    if (!s.contains("track")) continue;
    popMax = std::max(popMax, s["track"]["newBest"]["pop"].get<double>());
    // the pop's label has a name of its own: the game over's ribbon is the one named txtNewBest
    if (s["track"]["newBest"]["pop"].get<double>() >= 1.0) {
      EXPECT_EQ(s["ui"]["labels"]["txtNewBestPop"], "NEW BEST!");
      EXPECT_FALSE(s["ui"]["labels"].contains("txtNewBest"));
    }
    for (const Json& shot : s["audio"]["shots"]) stingers += shot == "stingBest";
  }
  EXPECT_GE(popMax, 1.0);  // the HUD's pop came up
  EXPECT_GE(stingers, 1);
  // the run went on past it
  EXPECT_EQ(shots.back()["state"], "playing");
  EXPECT_GT(shots.back()["run"]["distance"].get<int>(), 60);
}

TEST(BestMarkerHeadless, WithNoBestThereIsNoGate) {
  const auto shots = Snapshots("--bot perfect --distance 40 --seed 2", "{\"at\":12,\"dump\":\"t\"}\n");
  for (const Json& s : shots) {
    if (!s.contains("track")) continue;
    EXPECT_TRUE(s["track"]["bestMarker"].is_null());
    EXPECT_TRUE(s["track"]["bestMarkerAt"].is_null());
  }
}

}  // namespace
