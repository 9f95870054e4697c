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
  // the placed swinger, whatever else the track laid on this seed
  const Json* placed = nullptr;
  for (const Json& enemy : x["enemies"])
    if (enemy["name"] == "Swinger") placed = &enemy;
  ASSERT_NE(placed, nullptr);
  EXPECT_TRUE((*placed)["attacking"].get<bool>());  // seen as the runner crossed its line
}
