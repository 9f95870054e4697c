// The daily run's ghost through the real headless executable: the day's best attempt leaves
// its path in the data folder, the next run of the day shows a figure on that path in time
// from the run's start, and the run itself plays the same with the ghost or without it.
#include <gtest/gtest.h>

#include "hosts/headless/HeadlessProcess.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using Json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::string GhostDumps(double seconds) {
  std::ostringstream script;
  for (double at = 4; at < seconds; at += 0.2) script << "{\"at\":" << at << ",\"dump\":\"t\"}\n";
  return script.str();
}

double GhostApart(const Json& a, const Json& b) {
  return std::hypot(a[0].get<double>() - b[0].get<double>(), a[2].get<double>() - b[2].get<double>());
}

void CopyFolder(const fs::path& from, const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(from))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
}

TEST(GhostHeadless, TheDaysBestAttemptRunsBesideTheNextRunAlongItsPath) {
  TempFolder folder("ghost");
  const std::string data = " --data-dir " + folder.path().string() + " --date 2026-12-31";
  // the day's first run: a good one, which is the day's best and leaves its ghost
  const auto best = Snapshots("--bot good --daily --runs 1 --seed 4" + data, GhostDumps(70));
  ASSERT_TRUE(fs::exists(folder / "daily-ghost.json"));
  // the best attempt's runner, by how far it had run: its place there
  std::vector<std::pair<double, Json>> path;
  for (const Json& s : best) {
    EXPECT_TRUE(s["ghost"].is_null()) << "a day's first run races no one";
    if (s.contains("runner") && !s["runner"].is_null() && s["state"] == "playing" && s["runner"]["isAlive"].get<bool>())
      path.emplace_back(s["runner"]["distance"].get<double>(), s["runner"]["position"]);
  }
  ASSERT_GE(path.size(), 40u);
  // the next: a careless one, with the ghost beside it
  const auto next = Snapshots("--bot casual --daily --runs 1 --life 12 --seed 9" + data, GhostDumps(70));
  int onPath = 0, inStep = 0;
  for (const Json& s : next) {
    if (s["ghost"].is_null()) continue;
    EXPECT_EQ(s["state"], "playing");
    const double ran = s["ghost"]["distance"].get<double>();
    SCOPED_TRACE("at " + std::to_string(s["time"].get<double>()) + ", " + std::to_string(ran) + " m");
    // on the best attempt's path: between the two places it was either side of that distance
    for (size_t i = 1; i < path.size(); ++i) {
      if (path[i - 1].first > ran || path[i].first < ran || path[i].first - path[i - 1].first > 4) continue;
      const double k = (ran - path[i - 1].first) / std::max(path[i].first - path[i - 1].first, 1e-6);
      const Json& a = path[i - 1].second;
      const Json& b = path[i].second;
      const Json between = {a[0].get<double>() + (b[0].get<double>() - a[0].get<double>()) * k, 0,
                            a[2].get<double>() + (b[2].get<double>() - a[2].get<double>()) * k};
      EXPECT_LT(GhostApart(s["ghost"]["position"], between), 0.8);
      ++onPath;
      break;
    }
    // in time from the run's start: level with the runner while the careless one still runs
    // as fast (both set off together and keep one speed at first)
    const double runner = s["runner"]["distance"].get<double>();
    if (runner < 30 && s["runner"]["isAlive"].get<bool>()) {
      EXPECT_NEAR(ran, runner, 1.2);
      ++inStep;
    }
  }
  EXPECT_GE(onPath, 20);
  EXPECT_GE(inStep, 8);
}

TEST(GhostHeadless, ARunPlaysTheSameWithTheGhostAndWithout) {
  TempFolder made("ghost-made");
  const std::string day = " --date 2026-12-31";
  Snapshots("--bot good --daily --runs 1 --seed 4 --data-dir " + made.path().string() + day, "");
  ASSERT_TRUE(fs::exists(made / "daily-ghost.json"));
  TempFolder with("ghost-with"), without("ghost-without");
  CopyFolder(made.path(), with.path());
  CopyFolder(made.path(), without.path());
  fs::remove(without / "daily-ghost.json");
  const std::string run = "--bot casual --daily --runs 1 --life 10 --seed 7" + day;
  auto shown = Snapshots(run + " --data-dir " + with.path().string(), GhostDumps(40));
  auto plain = Snapshots(run + " --data-dir " + without.path().string(), GhostDumps(40));
  ASSERT_EQ(shown.size(), plain.size());
  int ghosts = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    ghosts += !shown[i]["ghost"].is_null();
    EXPECT_TRUE(plain[i]["ghost"].is_null());
    shown[i].erase("ghost");
    plain[i].erase("ghost");
    EXPECT_EQ(shown[i], plain[i]) << "at " << shown[i]["time"];
  }
  EXPECT_GE(ghosts, 10);
}

}  // namespace
