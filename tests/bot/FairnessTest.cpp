// Fair tracks: a perfect bot (no reaction delay, no mistakes, keeping away from shields) runs
// 2,000 m on every seed of the CI set. A death would be a track the generator and the content
// made unsurvivable. scripts/balance runs a hundred seeds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "hosts/headless/HeadlessProcess.h"

namespace {

class Fairness : public ::testing::TestWithParam<int> {};

TEST_P(Fairness, APerfectBotRunsTwoThousandMetres) {
  const auto lines = Snapshots("--bot perfect --seed " + std::to_string(GetParam()) + " --distance 2000", "");
  const nlohmann::json& bot = lines.back()["bot"];
  ASSERT_EQ(bot["lives"].size(), 1u);
  const nlohmann::json& life = bot["lives"][0];
  EXPECT_FALSE(life["died"].get<bool>()) << "died of " << life["cause"] << " on " << life["module"] << " at "
                                         << life["distance"] << " m";
  EXPECT_GE(bot["distance"].get<float>(), 2000.0f);
}

INSTANTIATE_TEST_SUITE_P(CiSeeds, Fairness, ::testing::Values(1, 2, 3, 4, 5, 6, 7));
// Seed 19 lays a gate whose open right lane had blades reaching into its row, behind a jump
// that lands in the middle lane: there was no way through.
INSTANTIATE_TEST_SUITE_P(GateBehindALanding, Fairness, ::testing::Values(19));
// Seed 121 lays a hurdle row across every lane and, just behind it, pillars whose only open lane
// had spikes in it: a runner landing from the hurdle could not jump again in time.
INSTANTIATE_TEST_SUITE_P(PillarsBehindAHurdle, Fairness, ::testing::Values(121));
// Seed 952 lays a swinging blade that must be jumped and, just behind it, a gate whose only open
// lane, the middle, had spikes in it.
INSTANTIATE_TEST_SUITE_P(GateBehindABlade, Fairness, ::testing::Values(952));
// The bot's own faults: on 207 and 226 it left a lane clear long enough to step out of later for
// a step across two lanes its plan slid faster than the runner does; on 147 it forgot a two-lane
// plan while the first step slid, and stopped in the blocked lane between; on 322 it took the
// slide a turn gives onto the middle for a runner at rest in the lane it had been in; on 410 it
// stepped across two lanes for coins past a shooter, whose hit sped it up too much to finish; on
// 1367 it saw no way out of a lane blocked ahead but a step at once into a block beside it, and
// left it for a dead end, where keeping it and stepping once past the block was clear.
INSTANTIATE_TEST_SUITE_P(BotPlansTheSlideItGets, Fairness, ::testing::Values(207, 226, 147, 322, 410, 1367));

}  // namespace
