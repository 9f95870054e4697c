// Deaths in whole runs through the real headless executable: trap volumes kill through the
// shield, a shielded runner is never wedged, and a dead runner stops.
#include <gtest/gtest.h>

#include "support/ByLabel.h"
#include "hosts/headless/HeadlessProcess.h"

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

using Json = nlohmann::json;

namespace {

TEST(DeathHeadless, AShieldedRunnerDiesInTheFirstTrapVolumeItEnters) {
  const auto at = ByLabel(Snapshots("--seed 2", "{\"at\":3.0,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                                "{\"at\":3.5,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                                "{\"at\":10.0,\"call\":\"GameManager.ShildPlayer\",\"args\":[false]}\n"
                                                "{\"at\":12.5,\"dump\":\"pastTrap\"}\n"));
  const Json& s = at.at("pastTrap");
  EXPECT_EQ(s["state"], "gameOver");
  EXPECT_FALSE(s["runner"]["isCollision"].get<bool>());  // the shield was on
  EXPECT_FALSE(s["runner"]["isAlive"].get<bool>());
}

// Seed 4 with a swipe on each curve: the shielded runner used to stand wedged before a pillar
// with a trap in front of it, while its distance counted on and the track grew.
TEST(DeathHeadless, AShieldedRunnerIsNeverLeftStandingInARunThatCountsOn) {
  std::ostringstream script;
  script << "{\"at\":2.0,\"call\":\"GameManager.OnPlayerGame\"}\n{\"at\":2.2,\"call\":\"GameManager.OnPlayerGame\"}\n";
  const double swipes[] = {12.31, 17.21, 20.81, 25.06, 30.56, 35.41, 38.86, 44.81, 48.31, 54.11, 58.66};
  bool right = true;
  for (double t : swipes) {
    script << "{\"at\":" << t << ",\"swipe\":\"" << (right ? "right" : "left") << "\"}\n";
    right = !right;
  }
  script << "{\"at\":62,\"dump\":\"a\"}\n{\"at\":70,\"dump\":\"b\"}\n";
  const auto at = ByLabel(Snapshots("--seed 4", script.str()));
  const Json& a = at.at("a");
  const Json& b = at.at("b");
  if (b["state"] == "playing") {
    EXPECT_NE(a["runner"]["position"], b["runner"]["position"]);
  } else {
    EXPECT_EQ(b["run"]["distance"], a["run"]["distance"]);  // a dead runner counts no distance
  }
}

TEST(DeathHeadless, ARunnerKilledDuringASpeedChangeStops) {
  const auto at = ByLabel(Snapshots("--seed 7", "{\"at\":3.0,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                                "{\"at\":3.5,\"call\":\"GameManager.OnPlayerGame\"}\n"
                                                "{\"at\":10.0,\"call\":\"GameManager.AddSpeedCharacter\",\"args\":[0.25]}\n"
                                                "{\"at\":10.2,\"call\":\"Character.HitAttack\"}\n"
                                                "{\"at\":11.0,\"dump\":\"dead\"}\n"
                                                "{\"at\":12.5,\"dump\":\"later\"}\n"));
  const Json& dead = at.at("dead");
  const Json& later = at.at("later");
  EXPECT_FALSE(dead["runner"]["isAlive"].get<bool>());
  EXPECT_EQ(dead["runner"]["speedMove"], 0.0);
  EXPECT_EQ(later["runner"]["speedMove"], 0.0);  // also once the speed routine is over
  EXPECT_EQ(later["runner"]["position"], dead["runner"]["position"]);
}

}  // namespace

// What a phone's vibration answers: the shield taking an obstacle is one short pulse (not one
// for each physics step the obstacle stands in front), a death one long pulse.
TEST(DeathHeadless, AShieldHitAndADeathArePulsesAPlayerFeels) {
  std::ostringstream script;
  script << "{\"at\":2.0,\"call\":\"GameManager.OnPlayerGame\"}\n{\"at\":2.2,\"call\":\"GameManager.OnPlayerGame\"}\n"
         << "{\"at\":12.31,\"swipe\":\"right\"}\n{\"at\":14,\"dump\":\"beforeHit\"}\n"
         << "{\"at\":17.21,\"swipe\":\"left\"}\n{\"at\":20,\"dump\":\"afterHit\"}\n{\"at\":26,\"dump\":\"dead\"}\n";
  const auto at = ByLabel(Snapshots("--seed 4", script.str()));
  const struct {
    const char* label;
    int pulses;
    int lastMs;
  } cases[] = {{"beforeHit", 0, 0}, {"afterHit", 1, 40}, {"dead", 2, 180}};
  for (const auto& c : cases) {
    const Json& s = at.at(c.label);
    EXPECT_EQ(s["haptics"]["pulses"], c.pulses) << c.label;
    EXPECT_EQ(s["haptics"]["lastMs"], c.lastMs) << c.label;
  }
  EXPECT_EQ(at.at("dead")["state"], "gameOver");
}
