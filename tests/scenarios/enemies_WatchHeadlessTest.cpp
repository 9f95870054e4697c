// An enemy on the track in a whole run through the real headless executable: its watch line
// crosses the lanes past the modules' trigger volumes and finds the runner.
#include <gtest/gtest.h>

#include "hosts/headless/HeadlessProcess.h"

#include <nlohmann/json.hpp>

using Json = nlohmann::json;

TEST(EnemiesHeadless, AnEnemyAheadSeesTheRunnerAcrossTheModulesVolumes) {
  const auto lines = Snapshots("--seed 7", "{\"at\":3.0,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                           "{\"at\":3.5,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                           "{\"at\":7.5,\"call\":\"Enemy.PlaceAhead\",\"args\":[\"EnemySwing\",12]}\n"
                                           "{\"at\":10.0,\"dump\":\"x\"}\n");
  ASSERT_GE(lines.size(), 1u);
  const Json& x = lines.front();
  ASSERT_EQ(x["enemies"].size(), 1u);
  EXPECT_TRUE(x["enemies"][0]["attacking"].get<bool>());  // seen as the runner crossed its line
}
