// A whole run through the headless executable: play pressed twice (the tutorial, then the run),
// the boss's opening ending in a played run, then a run that meets a diamond, a book and a
// shield laid in its lane by the QA placement calls, and a shooter at the track's edge. Every
// credit and effect comes from the runner touching the pickups and crossing the shooter's line.
#include <gtest/gtest.h>

#include "support/ByLabel.h"
#include "hosts/headless/HeadlessProcess.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using Json = nlohmann::json;

namespace {

int Credited(const Json& snapshot, const std::string& kind) {
  int n = 0;
  for (const Json& c : snapshot["pickups"]["credited"]) n += c["kind"] == kind;
  return n;
}

}  // namespace

TEST(PickupsHeadless, TheOpeningEndsInAPlayedRunThatCreditsEachPickupAndTakesAShotsBoost) {
  const auto lines = Snapshots("--seed 3",
                                 "{\"at\":2,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                 "{\"at\":3,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                 "{\"at\":7.7,\"dump\":\"opening over\"}\n"
                                 "{\"at\":8.2,\"call\":\"Pickup.PlaceAhead\",\"args\":[\"Diamont\",4]}\n"
                                 "{\"at\":8.9,\"dump\":\"diamond\"}\n"
                                 "{\"at\":9.0,\"call\":\"Pickup.PlaceAhead\",\"args\":[\"Book\",4]}\n"
                                 "{\"at\":9.7,\"dump\":\"book\"}\n"
                                 "{\"at\":9.8,\"call\":\"Pickup.PlaceAhead\",\"args\":[\"Shield\",4]}\n"
                                 "{\"at\":10.5,\"dump\":\"shield\"}\n"
                                 "{\"at\":10.6,\"call\":\"Enemy.PlaceAhead\",\"args\":[\"EnemyShooter\",10]}\n"
                                 "{\"at\":11.7,\"dump\":\"shooter\"}\n"
                                 "{\"at\":12.6,\"dump\":\"shot\"}\n");
  ASSERT_EQ(lines.size(), 7u);  // six dumps and the closing snapshot
  const auto at = ByLabel(lines);

  const Json& opening = at.at("opening over");
  EXPECT_EQ(opening["state"], "playing");
  EXPECT_TRUE(opening["runner"]["isAlive"].get<bool>());
  EXPECT_GT(opening["runner"]["speedMove"].get<double>(), 0);
  EXPECT_TRUE(opening["track"]["modules"].back().get<std::string>().ends_with("_dir"));

  const Json& diamond = at.at("diamond");
  EXPECT_GE(Credited(diamond, "Diamont"), 1);
  EXPECT_GE(diamond["run"]["diamont"].get<int>(), 1);
  EXPECT_GE(diamond["pickups"]["effects"]["PartivleDiamont"].get<int>(), 1);

  const Json& book = at.at("book");
  EXPECT_EQ(Credited(book, "Book"), 1);
  EXPECT_EQ(book["run"]["book"], 1);
  EXPECT_GE(book["pickups"]["effects"]["ParticleCoin"].get<int>(), 1);

  const Json& shield = at.at("shield");
  EXPECT_GE(Credited(shield, "Shield"), 1);
  EXPECT_FALSE(shield["runner"]["isCollision"].get<bool>());  // protected
  EXPECT_GE(shield["pickups"]["effects"]["PowerUps"].get<int>(), 1);

  // the shooter sees the runner cross its line, fires, and the shot boosts the run by 2
  const Json& shooter = at.at("shooter");
  ASSERT_EQ(shooter["enemies"].size(), 1u);
  EXPECT_TRUE(shooter["enemies"][0]["attacking"].get<bool>());
  EXPECT_EQ(shooter["run"]["currentSpeedCharacter"], 7.0);
  const Json& shot = at.at("shot");
  EXPECT_EQ(shot["run"]["currentSpeedCharacter"], 9.0);
  EXPECT_EQ(shot["runner"]["speedMove"], 9.0);
  EXPECT_TRUE(shot["runner"]["isAlive"].get<bool>());
  EXPECT_EQ(shot["state"], "playing");

  // coins on the way, each credited once, and they make the score
  int coins = 0;
  for (const Json& s : lines) coins += Credited(s, "Coin");
  EXPECT_GT(coins, 0);
  EXPECT_EQ(shot["run"]["scores"], coins);

  // the generator keeps laying: the runner has left some five modules behind since the opening
  // ended, and the track ahead is as long as it was
  const double run = shot["runner"]["position"][2].get<double>() - opening["runner"]["position"][2].get<double>();
  EXPECT_GT(run, 5 * 4.5);
  EXPECT_GE(shot["track"]["modules"].size(), opening["track"]["modules"].size());
}
