// The boss's opening through the real headless executable: play twice (the tutorial, then the
// run) and watch the opening hand over to a playing run.
#include <gtest/gtest.h>

#include "hosts/headless/HeadlessProcess.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Json = nlohmann::json;

TEST(BossOpeningHeadless, PlayTwiceShowsTheTutorialThenTheOpeningEndsInARunningPlayingRun) {
  const auto lines = Snapshots("--seed 3",
                                 "{\"at\":2,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                 "{\"at\":2.5,\"dump\":\"tutorial\"}\n"
                                 "{\"at\":3,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                 "{\"at\":4.2,\"dump\":\"boss\"}\n"
                                 "{\"at\":7.5,\"dump\":\"before its end\"}\n"
                                 "{\"at\":7.7,\"dump\":\"opening over\"}\n"
                                 "{\"at\":8.8,\"dump\":\"boss gone\"}\n");
  ASSERT_EQ(lines.size(), 6u);
  const Json& tutorial = lines[0];
  EXPECT_EQ(tutorial["state"], "menu");
  EXPECT_TRUE(tutorial["boss"].is_null());  // the first press starts nothing
  EXPECT_EQ(tutorial["settings"]["tutor"], 1);

  const Json& boss = lines[1];
  ASSERT_TRUE(boss["boss"].is_object());
  EXPECT_TRUE(boss["boss"]["sequence"]["playing"].get<bool>());
  EXPECT_EQ(boss["state"], "menu");

  const Json& before = lines[2];
  EXPECT_EQ(before["state"], "menu");  // swipes and enemies stay off until the boss's last step
  EXPECT_EQ(before["boss"]["sequence"]["calls"], 4);
  const size_t opening = before["track"]["modules"].size();

  // the boss's last step, 3.6 s after it came (one second after the press): the run is on
  const Json& running = lines[3];
  EXPECT_EQ(running["state"], "playing");
  EXPECT_EQ(running["boss"]["sequence"]["calls"], 5);
  EXPECT_TRUE(running["runner"]["isAlive"].get<bool>());
  EXPECT_GT(running["runner"]["speedMove"].get<double>(), 0);
  const Json& modules = running["track"]["modules"];
  ASSERT_GT(modules.size(), opening);
  EXPECT_TRUE(modules[opening].get<std::string>().ends_with("_dir"));
  EXPECT_TRUE(lines[4]["boss"].is_null());  // and a second later it has gone
}
