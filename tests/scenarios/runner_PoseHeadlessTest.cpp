// The runner's limbs as the headless host's snapshots give them, on a straight of the real
// track: at the run's first speed, then at a higher one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessProcess.h"
#include "support/Swing.h"

using Json = nlohmann::json;

namespace {

struct Window {
  double from, to;
  std::vector<double> left, right, times, speeds;
};

// Strides a second: the left leg passes hanging straight twice in each.
double StrideRate(const Window& w) {
  std::vector<double> crossings;
  for (size_t i = 1; i < w.left.size(); ++i)
    if ((w.left[i - 1] < 0) != (w.left[i] < 0)) crossings.push_back(w.times[i]);
  if (crossings.size() < 3) return 0;
  return 0.5 * static_cast<double>(crossings.size() - 1) / (crossings.back() - crossings.front());
}

}  // namespace

TEST(RunnerPoseHeadless, AStraightRunStridesInAntiPhaseAndFasterAtAHigherSpeed) {
  std::ostringstream script;
  script << "{\"at\":2,\"call\":\"GameManager.OnPlayerGame\"}\n"   // the tutorial
         << "{\"at\":3,\"call\":\"GameManager.OnPlayerGame\"}\n"   // the run
         << "{\"at\":8.5,\"call\":\"GameManager.ShildPlayer\",\"args\":[false]}\n"
         << "{\"at\":11.0,\"call\":\"Character.AddSpeed\",\"args\":[12]}\n";
  for (int i = 0; 9.0 + i / 60.0 < 12.5; ++i) script << "{\"at\":" << 9.0 + i / 60.0 << ",\"dump\":\"pose\"}\n";
  // seed 1's first straight runs on until its curve, well after the second window
  Window windows[] = {{9.0, 10.9, {}, {}, {}, {}}, {11.3, 12.5, {}, {}, {}, {}}};
  for (const Json& d : Snapshots("--seed 1", script.str())) {
    if (d["label"] != "pose") continue;
    const Json& r = d["runner"];
    ASSERT_TRUE(r["present"].get<bool>());
    ASSERT_TRUE(r["isAlive"].get<bool>()) << d["time"];
    ASSERT_NEAR(r["forward"][2].get<double>(), 1, 1e-6) << d["time"];  // no turn: a straight run
    for (Window& w : windows) {
      const double t = d["time"].get<double>();
      if (t < w.from || t > w.to) continue;
      w.left.push_back(r["pose"]["leftLeg"].get<double>());
      w.right.push_back(r["pose"]["rightLeg"].get<double>());
      w.times.push_back(t);
      w.speeds.push_back(r["speedMove"].get<double>());
    }
  }
  for (const Window& w : windows) {
    SCOPED_TRACE(w.from);
    ASSERT_GT(w.left.size(), 60u);
    EXPECT_GE(PeakToPeak(w.left), 40);
    EXPECT_GE(PeakToPeak(w.right), 40);
    EXPECT_LT(Correlation(w.left, w.right), -0.95);
  }
  EXPECT_GT(windows[1].speeds.front(), windows[0].speeds.back() + 3);
  EXPECT_GT(StrideRate(windows[1]), StrideRate(windows[0]) * 1.2);
}
