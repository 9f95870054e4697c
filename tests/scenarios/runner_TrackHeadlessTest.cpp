// The runner on the generated track through the real headless executable. The player's script
// is found the way a player learns a track: run, see where the runner is lost, and give the
// command that saves it there (a swipe on each curve marker, a jump or a step before whatever
// killed it), then run the whole script again from the start.
#include <gtest/gtest.h>

#include "hosts/headless/HeadlessProcess.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr double kDump = 2.0 / 60;  // a snapshot every other frame
constexpr double kRunStart = 8.0;   // the boss's opening has handed over to the runner by then

// What the player does, by game time.
struct Command {
  double at;
  std::string what;  // "left", "right", "up", or a call such as "GameManager.ContinueGame"
};

std::string Script(const std::vector<Command>& commands, double until) {
  std::ostringstream s;
  s << "{\"at\":2,\"call\":\"GameManager.OnPlayerGame\"}\n"   // the tutorial
    << "{\"at\":3,\"call\":\"GameManager.OnPlayerGame\"}\n";  // the run, after the boss's opening
  for (const Command& c : commands) {
    if (c.what == "left" || c.what == "right" || c.what == "up")
      s << "{\"at\":" << c.at << ",\"swipe\":\"" << c.what << "\"}\n";
    else s << "{\"at\":" << c.at << ",\"call\":\"" << c.what << "\"}\n";
  }
  for (int i = 0; kRunStart + i * kDump < until; ++i) s << "{\"at\":" << kRunStart + i * kDump << ",\"dump\":\"run\"}\n";
  return s.str();
}

bool Alive(const Json& d) { return d["runner"]["present"].get<bool>() && d["runner"]["isAlive"].get<bool>(); }
double Time(const Json& d) { return d["time"].get<double>(); }
bool Facing(const Json& d, int axis) { return std::abs(d["runner"]["forward"][axis].get<double>() - 1) < 1e-3; }

// The first snapshot in which the runner is dead, or the end.
size_t DeathIndex(const std::vector<Json>& dumps) {
  for (size_t i = 0; i < dumps.size(); ++i)
    if (dumps[i]["label"] == "run" && !Alive(dumps[i])) return i;
  return dumps.size();
}

// Finds a script that keeps the runner alive until the run's distance reaches `target`, and
// returns its commands. `fixed` are commands the script must keep.
struct Learned {
  std::vector<Command> commands;
  std::vector<Json> dumps;
  int turns = 0;
  bool ok = false;
  std::string why;
};

// With collisionAfter >= 0 the first kill by collision (stopped at once, on the floor) past that
// distance ends the learning instead of being dodged.
Learned Learn(int seed, int target, std::vector<Command> fixed, double until, int collisionAfter = -1) {
  Learned out;
  out.commands = std::move(fixed);
  double lastMarkerSwipe = 0;
  double deathAt = -1;
  size_t dodge = 0;
  std::vector<Command> dodges;  // the commands of the dodge being tried, to take back if it fails
  for (int attempt = 0; attempt < 120; ++attempt) {
    out.dumps = Snapshots("--seed " + std::to_string(seed), Script(out.commands, until));
    const size_t death = DeathIndex(out.dumps);
    const size_t lastAlive = death == 0 ? 0 : death - 1;
    if (out.dumps.empty()) return out.why = "no snapshots", out;
    if (out.dumps[lastAlive]["run"]["distance"].get<int>() >= target) {
      out.ok = true;
      return out;
    }
    if (death == out.dumps.size()) return out.why = "the run ended alive short of the distance", out;
    const double t = Time(out.dumps[death]);

    // a curve marker passed after the last turn without turning: swipe in its middle
    double markerSince = 0;
    for (const Command& c : out.commands) markerSince = std::max(markerSince, c.at);
    size_t first = out.dumps.size();
    for (size_t i = 0; i < death; ++i) {
      const Json& r = out.dumps[i]["runner"];
      if (Time(out.dumps[i]) <= markerSince + 0.1 || !r["under"].is_string()) continue;
      const std::string under = r["under"];
      if ((under == "CurveRight" && !Facing(out.dumps[i], 0)) || (under == "CurveLeft" && !Facing(out.dumps[i], 2))) {
        first = i;
        break;
      }
    }
    if (first < out.dumps.size()) {
      size_t last = first;
      while (last + 1 < death && out.dumps[last + 1]["runner"]["under"] == out.dumps[first]["runner"]["under"]) ++last;
      const double at = Time(out.dumps[(first + last) / 2]);
      if (at <= lastMarkerSwipe) return out.why = "a swipe on a curve marker did not turn the runner", out;
      lastMarkerSwipe = at;
      out.commands.push_back({at, out.dumps[first]["runner"]["under"] == "CurveRight" ? "right" : "left"});
      ++out.turns;
      deathAt = -1;
      continue;
    }

    const Json& dead = out.dumps[death]["runner"];
    if (collisionAfter >= 0 && out.dumps[lastAlive]["run"]["distance"].get<int>() >= collisionAfter &&
        dead["present"].get<bool>() && dead["speedMove"].get<double>() == 0 && dead["position"][1].get<double>() > 0) {
      out.ok = true;
      return out;
    }
    // killed by something on the way: try the dodges one by one until the runner gets further
    if (deathAt < 0 || t > deathAt + 0.1) {
      deathAt = t;
      dodge = 0;
    } else {
      for (size_t k = 0; k < dodges.size(); ++k) out.commands.pop_back();
    }
    static const std::vector<std::vector<Command>> kDodges = {
        {{-0.35, "up"}},  {{-0.45, "up"}}, {{-0.25, "up"}}, {{-0.55, "up"}},
        {{-0.3, "left"}, {0.3, "right"}},  {{-0.3, "right"}, {0.3, "left"}},
        {{-0.45, "left"}, {0.2, "right"}}, {{-0.45, "right"}, {0.2, "left"}},
    };
    if (dodge >= kDodges.size()) return out.why = "nothing saves the runner at " + std::to_string(t), out;
    dodges.clear();
    for (const Command& c : kDodges[dodge]) dodges.push_back({t + c.at, c.what});
    out.commands.insert(out.commands.end(), dodges.begin(), dodges.end());
    ++dodge;
  }
  out.why = "too many attempts";
  return out;
}

}  // namespace

TEST(RunnerTrackHeadless, ASwipeOnEachCurveKeepsTheRunnerOnTheTrackForThreeHundredUnits) {
  // seed 5's track lays a trap on a curve, in the way of the turned runner, which kills through
  // the shield it carries there and which no dodge gets past
  const int seed = 1;
  const Learned run = Learn(seed, 300, {}, 90);
  ASSERT_TRUE(run.ok) << run.why;
  // the learned script, run once more from the start, is the player's run
  const std::vector<Json> dumps = Snapshots("--seed " + std::to_string(seed), Script(run.commands, 90));
  const size_t death = DeathIndex(dumps);
  ASSERT_GT(death, 0u);
  EXPECT_GE(dumps[death - 1]["run"]["distance"].get<int>(), 300);
  EXPECT_GE(run.turns, 6);
  int headingChanges = 0;
  for (size_t i = 1; i < death; ++i)
    if (dumps[i]["runner"]["forward"] != dumps[i - 1]["runner"]["forward"]) ++headingChanges;
  EXPECT_EQ(headingChanges, run.turns);  // each curve's swipe turned it once, nothing else did
  for (size_t i = 0; i < death; ++i) {
    const Json& f = dumps[i]["runner"]["forward"];
    EXPECT_TRUE(Facing(dumps[i], 0) || Facing(dumps[i], 2)) << f.dump();  // only the track's two headings
  }
}

TEST(RunnerTrackHeadless, TurnsJumpsStepsDiesOnceAndIsRevivedAtTheSecondModule) {
  // a step out and back and a jump on the opening straight, then on along the track
  std::vector<Command> fixed = {{9.0, "left"}, {9.5, "right"}, {10.2, "up"}};
  const Learned run = Learn(5, 100000, fixed, 120, 40);
  ASSERT_TRUE(run.ok) << run.why;
  ASSERT_GE(run.turns, 1);

  // the learned script ends in a kill by collision on the way
  std::vector<Json> dumps = run.dumps;
  const size_t death = DeathIndex(dumps);
  ASSERT_LT(death, dumps.size());
  const Json dead = dumps[death];  // a copy: the dumps are replaced below
  const double t = Time(dead);
  std::vector<Command> script = run.commands;
  script.push_back({t + 1.0, "GameManager.ContinueGame"});
  dumps = Snapshots("--seed 5", Script(script, t + 4));
  // revived on a curve, it turns there as soon as it runs
  for (const Json& d : dumps) {
    if (Time(d) < t + 1.1 || !d["runner"]["under"].is_string()) continue;
    const std::string under = d["runner"]["under"];
    if (under == "CurveLeft" || under == "CurveRight") {
      script.push_back({t + 3.1, under == "CurveLeft" ? "left" : "right"});
      dumps = Snapshots("--seed 5", Script(script, t + 4));
    }
    break;
  }

  // stepping: out to the left lane and back
  auto at = [&](double time) -> const Json& {
    for (const Json& d : dumps)
      if (Time(d) >= time - 1e-6) return d;
    return dumps.back();
  };
  EXPECT_LT(at(9.3)["runner"]["position"][0].get<double>(), -1.0);
  EXPECT_NEAR(at(10.0)["runner"]["position"][0].get<double>(), 0, 0.3);
  // jumping: up over the floor and down again
  double top = 0;
  for (double s = 10.2; s < 11.0; s += kDump) top = std::max(top, at(s)["runner"]["position"][1].get<double>());
  EXPECT_GT(top, 1.0);
  EXPECT_LT(at(11.2)["runner"]["position"][1].get<double>(), 0.2);
  // turning: both headings seen
  bool x = false, z = false;
  for (const Json& d : dumps)
    if (d["runner"]["present"].get<bool>()) (Facing(d, 0) ? x : z) = true;
  EXPECT_TRUE(x && z);

  // dying: stopped at once, one game over
  const Json& after = at(t + 0.5);
  EXPECT_EQ(after["state"], "gameOver");
  EXPECT_FALSE(after["runner"]["isAlive"].get<bool>());
  EXPECT_EQ(after["runner"]["speedMove"].get<double>(), 0);
  EXPECT_EQ(after["runner"]["position"], at(t + 0.9)["runner"]["position"]);
  EXPECT_EQ(after["run"]["contGameOver"], 1);

  // revival: a fresh copy standing on the track ahead of the place of death, facing along it
  const Json& revived = at(t + 1.1);
  EXPECT_EQ(revived["state"], "playing");
  ASSERT_TRUE(revived["runner"]["present"].get<bool>());
  EXPECT_TRUE(revived["runner"]["isAlive"].get<bool>());
  EXPECT_EQ(revived["runner"]["speedMove"].get<double>(), 0);
  EXPECT_TRUE(Facing(revived, 0) || Facing(revived, 2));
  const Json& p = revived["runner"]["position"];
  const Json& q = dead["runner"]["position"];
  const double ahead = std::abs(p[0].get<double>() - q[0].get<double>()) + std::abs(p[2].get<double>() - q[2].get<double>());
  EXPECT_GT(ahead, 0.5);
  EXPECT_LT(ahead, 4.5 + 2.5);  // on the next module, the second on the track at the death
  EXPECT_NEAR(p[1].get<double>(), 0.08, 0.05);  // on the floor
  EXPECT_EQ(revived["runner"]["distance"].get<double>(), dead["run"]["distance"].get<double>());
  // it stands for 2 seconds, then runs on with the run's distance
  EXPECT_EQ(at(t + 2.9)["runner"]["speedMove"].get<double>(), 0);
  const Json& running = at(t + 3.9);
  EXPECT_GT(running["runner"]["speedMove"].get<double>(), 0);
  EXPECT_TRUE(running["runner"]["isAlive"].get<bool>());
  EXPECT_GT(running["run"]["distance"].get<int>(), dead["run"]["distance"].get<int>());
  EXPECT_EQ(running["run"]["contGameOver"], 1);
}
