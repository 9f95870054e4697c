// How a death lands on screen, through the headless executable: the shown view holds still for
// the hit-stop, then the flash comes and the view punches in on the runner while the rig's
// shake keeps its own timing; a continue's revival eases the view back out to the run's.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessProcess.h"

using Json = nlohmann::json;

namespace {

double Distance(const Json& a, const Json& b) {
  double sum = 0;
  for (int i = 0; i < 3; ++i) sum += std::pow(a[i].get<double>() - b[i].get<double>(), 2);
  return std::sqrt(sum);
}

TEST(CameraHits, ADeathHoldsThenPunchesInAndARevivalEasesBackOut) {
  std::ostringstream script;
  script << "{\"at\":4.0,\"press\":\"btnPlay\"}\n{\"at\":4.5,\"press\":\"btnTutor\"}\n{\"at\":5.0,\"press\":\"btnPlay\"}\n";
  // a dump after each frame around the death, which comes just before the frame at 11 s
  for (int f = -3; f < 60; ++f) {
    if (f == 0) script << "{\"at\":11.0,\"call\":\"Character.HitAttack\"}\n";
    script << "{\"at\":" << 11.0 + f / 60.0 + 1e-4 << ",\"dump\":\"f" << f << "\"}\n";
  }
  script << "{\"at\":13.0,\"call\":\"GameManager.ContinueGame\"}\n{\"at\":14.5,\"dump\":\"revived\"}\n";
  const std::vector<Json> s = Snapshots("--seed 1", script.str());
  ASSERT_EQ(s.size(), 65u);
  // s[3] is the frame of the death
  ASSERT_TRUE(s[2]["runner"]["isAlive"].get<bool>());
  ASSERT_FALSE(s[3]["runner"]["isAlive"].get<bool>());
  const Json before = s[2]["camera"]["eye"]["position"];
  // the hit-stop: 80 ms of the view exactly where it was
  for (int f = 3; f < 3 + 4; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(s[f]["camera"]["eye"]["position"], before);
    EXPECT_GT(s[f]["camera"]["hit"]["hitStop"].get<double>(), 0);
  }
  // then the blow lands: a flash, and the view comes in on the runner
  const Json& landed = s[3 + 6]["camera"];
  EXPECT_EQ(landed["hit"]["hitStop"], 0);
  EXPECT_GT(landed["hit"]["flash"].get<double>(), 1);
  const Json& runner = s[3]["runner"]["position"];
  const double away = Distance(before, runner);
  const double punched = Distance(s[3 + 30]["camera"]["eye"]["position"], s[3 + 30]["runner"]["position"]);
  EXPECT_LT(punched, away * 0.85);
  EXPECT_GT(punched, away * 0.5);
  EXPECT_GE(s[3 + 30]["camera"]["clearance"].get<double>(), 0.15);
  // the rig's own shake keeps the death's timing: full strength for 0.2 s, then none
  EXPECT_EQ(s[3 + 6]["camera"]["noise"]["follow"], 5.0);
  EXPECT_EQ(s[3 + 14]["camera"]["noise"]["follow"], 0.0);
  // a revival takes the view back out behind the new runner
  const Json& revived = s[s.size() - 2];  // the last is the closing "end"
  ASSERT_EQ(revived["label"], "revived");
  EXPECT_EQ(revived["camera"]["hit"]["punch"], 0.0);
  EXPECT_GT(Distance(revived["camera"]["eye"]["position"], revived["runner"]["position"]), punched + 0.8);
}

}  // namespace
