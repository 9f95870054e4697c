// The screen's safe area: where a notch, rounded corners or a home bar cover an edge, every
// control stands inside what is left, and a recording keeps the insets, so a tap lands on the
// same control when played back.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TempFolder.h"
#include "hosts/headless/HeadlessProcess.h"

using Json = nlohmann::json;

namespace {

TEST(SafeArea, EveryControlStandsInsideTheEdgesANotchOrAHomeBarLeave) {
  const struct {
    const char* what;
    int top, right, bottom, left;
  } cases[] = {
      {"no notch", 0, 0, 0, 0},
      {"a notch and a home bar", 120, 0, 80, 0},
      {"rounded corners all round", 60, 40, 60, 40},
  };
  Json plainPlay;
  for (const auto& c : cases) {
    const std::string area = std::to_string(c.top) + "," + std::to_string(c.right) + "," + std::to_string(c.bottom) +
                             "," + std::to_string(c.left);
    // the menu, then a run's HUD with its pause control
    const auto shots = Snapshots("--safe-area " + area,
                                 "{\"at\":3,\"dump\":\"menu\"}\n{\"at\":3.2,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                 "{\"at\":3.4,\"call\":\"GameManager.OnPlayerGame\"}\n{\"at\":9,\"dump\":\"run\"}\n");
    int checked = 0;
    for (const Json& s : shots) {
      for (const auto& [name, b] : s["ui"]["buttons"].items()) {
        if (!b["interactable"].get<bool>()) continue;
        const auto r = b["rect"];
        const double x = r[0], y = r[1], w = r[2], h = r[3];
        EXPECT_GE(x, c.left - 0.5) << c.what << " " << name;
        EXPECT_GE(y, c.bottom - 0.5) << c.what << " " << name;
        EXPECT_LE(x + w, 1080 - c.right + 0.5) << c.what << " " << name;
        EXPECT_LE(y + h, 1920 - c.top + 0.5) << c.what << " " << name;
        ++checked;
      }
    }
    EXPECT_GT(checked, 2) << c.what;
    const Json play = shots.front()["ui"]["buttons"]["btnPlay"]["rect"];
    if (c.top == 0 && c.left == 0) plainPlay = play;
    else EXPECT_NE(play, plainPlay) << c.what << ": the insets moved nothing";
  }
}

TEST(SafeArea, ARecordingKeepsTheInsetsSoATapLandsWhereItDid) {
  TempFolder folder("safe-area");
  const std::string file = (folder / "notch.replay").string();
  // just under the menu's play control where the notch pushes it up: a tap that plays on a plain
  // screen and misses it on this one
  const std::string script =
      "{\"at\":3,\"touch\":\"began\",\"x\":540,\"y\":370}\n{\"at\":3.1,\"touch\":\"ended\",\"x\":540,\"y\":370}\n";
  const auto plain = Snapshots("--seconds 5", script);
  const auto recorded = Snapshots("--seconds 5 --safe-area 120,0,80,0 --record " + file, script);
  const auto replayed = Snapshots("--replay " + file, "");
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(recorded.empty());
  ASSERT_EQ(replayed.size(), 1u);
  const auto shows = [](const Json& s, const char* panel) {
    for (const Json& p : s["ui"]["panels"]) if (p == panel) return true;
    return false;
  };
  EXPECT_TRUE(shows(plain.back(), "pl_tutor")) << "the tap should press play on a plain screen";
  EXPECT_FALSE(shows(recorded.back(), "pl_tutor")) << "the tap should miss play under the notch";
  EXPECT_EQ(replayed.back(), recorded.back());
}

}  // namespace
