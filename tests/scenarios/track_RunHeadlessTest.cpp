// The track under a real run through the headless executable: the boss's opening hands over
// to the runner, the modules it passes leave the track and one is laid ahead for each 4.5
// units run, so the track ahead keeps its length.
#include <gtest/gtest.h>

#include "hosts/headless/HeadlessProcess.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Where the opening stretch's right curve (the ninth module laid) stands in the track's list,
// or -1 once it has left.
int OpeningCurveAt(const Json& modules) {
  for (size_t i = 0; i < modules.size(); ++i)
    if (modules[i] == "m_1_dir") return static_cast<int>(i);
  return -1;
}

TEST(TrackRunHeadless, ModulesTheRunnerPassesLeaveAndTheTrackAheadKeepsItsLength) {
  std::ostringstream script;
  script << "{\"at\":2,\"call\":\"GameManager.OnPlayerGame\"}\n"   // the tutorial
         << "{\"at\":3,\"call\":\"GameManager.OnPlayerGame\"}\n";  // the boss's opening, then the run
  for (double at = 8; at < 13; at += 0.25) script << "{\"at\":" << at << ",\"dump\":\"run\"}\n";
  const auto lines = Snapshots("--seed 3", script.str());

  int checked = 0;
  int lastLeft = 0;
  for (const Json& s : lines) {
    if (s["label"] != "run" || s["state"] != "playing" || !s["runner"]["isAlive"].get<bool>()) continue;
    const Json& modules = s["track"]["modules"];
    const int curve = OpeningCurveAt(modules);
    if (curve < 0) break;  // the runner is at the curve; what follows is the runner's part
    const double z = s["runner"]["position"][2].get<double>();
    SCOPED_TRACE("at " + std::to_string(s["time"].get<double>()) + " z " + std::to_string(z));
    ASSERT_LT(z, 8 * 4.5);  // still on the opening's first straight run
    // every module wholly behind the runner's body has left the track, oldest first; the one
    // under it has not
    const int left = 8 - curve;
    EXPECT_GE(left, static_cast<int>(std::floor((z - 0.6) / 4.5)));
    EXPECT_LE(left, static_cast<int>(std::floor(z / 4.5)));
    EXPECT_GE(left, lastLeft);
    lastLeft = left;
    // one straight laid for each module passed: the track ahead keeps the opening's length
    EXPECT_GE(modules.size(), 21u);
    EXPECT_LE(modules.size(), 25u);
    ++checked;
  }
  EXPECT_GE(checked, 12);
  EXPECT_GE(lastLeft, 4);  // the runner did pass modules
}

}  // namespace
