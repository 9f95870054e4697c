// A bot's session of runs answers every game over as a player would: it continues while the
// diamonds last and once by a video, then restarts. Short lives (the bot looks away after
// about 15 s) bring many game overs, among them falls whose runner is gone before the panel's
// advert ends, and game overs covered by an interstitial.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hosts/headless/HeadlessProcess.h"

namespace {

TEST(BotSession, EveryGameOverIsAnsweredByAContinueOrARestart) {
  const auto lines = Snapshots("--bot casual --seed 1 --runs 8 --life 15", "");
  const nlohmann::json& s = lines.back();
  const nlohmann::json& bot = s["bot"];
  EXPECT_EQ(bot["deaths"], 8);
  EXPECT_GE(bot["deathsByCause"]["fall"].get<int>(), 1);
  // each game over but the last was answered, and the run after a restart was played
  EXPECT_EQ(bot["continues"].get<int>() + bot["restarts"].get<int>(), 7);
  EXPECT_GE(bot["restarts"].get<int>(), 1);
  EXPECT_EQ(bot["plays"].get<int>(), 2 + bot["restarts"].get<int>());  // the tutorial's press, then one a run
}

}  // namespace
