// Coins collected by a real run through the headless executable: each credit shows in the
// snapshot that follows it, once, in the order of collection, and the coins agree with the
// run's score.
#include <gtest/gtest.h>

#include "hosts/headless/HeadlessProcess.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Json = nlohmann::json;

TEST(PickupsHeadless, ARunsCoinsAreCreditedOnceEachAndAddUpToItsScore) {
  const auto lines = Snapshots("--seed 3",
                                 "{\"at\":2,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                 "{\"at\":3,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                 "{\"at\":6,\"dump\":\"opening\"}\n"
                                 "{\"at\":9,\"dump\":\"first coins\"}\n"
                                 "{\"at\":20,\"dump\":\"later\"}\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0]["pickups"]["credited"].empty());  // nothing before the runner sets off
  size_t seen = 0, coins = 0;
  double last = 0;
  for (const Json& s : lines) {
    for (const Json& c : s["pickups"]["credited"]) {
      if (c["kind"] == "Coin") ++coins;
      EXPECT_GE(c["time"].get<double>(), last);
      last = c["time"].get<double>();
      ++seen;
    }
    EXPECT_EQ(s["pickups"]["total"], seen) << s["label"];
    // only the coins count towards the score; power-ups on the way are credited beside them
    EXPECT_EQ(s["run"]["scores"], coins) << s["label"];
  }
  EXPECT_GT(lines[1]["pickups"]["credited"].size(), 0u);
}
