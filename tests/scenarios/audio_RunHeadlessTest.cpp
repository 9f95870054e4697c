// The sound of a whole run through the real headless executable: the run's music and its coins
// in the snapshots, the game-over panel's mute and the continue's return, and the same moments
// heard in the run's mixed output written with --audio-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ByLabel.h"
#include "hosts/headless/HeadlessProcess.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

using Json = nlohmann::json;

namespace {

float Loudest(const std::vector<float>& s, int rate, double from, double to) {
  float peak = 0;
  for (size_t i = static_cast<size_t>(from * rate); i < static_cast<size_t>(to * rate) && i < s.size(); ++i)
    peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

// A player's run: the play button (the first press shows the tutorial), a death, the game-over
// panel, whose opening mutes the music, and a continue paid with diamonds, which restores it.
// A coin is asked for while the music is muted, once the death's stinger is over: effects play on.
const char* kScript =
    "{\"at\":3,\"press\":\"btnPlay\"}\n"
    "{\"at\":4,\"press\":\"btnTutor\"}\n"
    "{\"at\":4.5,\"press\":\"btnPlay\"}\n"
    "{\"at\":10,\"dump\":\"run\"}\n"
    "{\"at\":11,\"call\":\"Character.HitAttack\"}\n"
    "{\"at\":13.2,\"call\":\"AudioManager.Shot\",\"args\":[\"coin\"]}\n"
    "{\"at\":13.5,\"dump\":\"gameOver\"}\n"
    "{\"at\":13.6,\"press\":\"btnDiamont\"}\n"
    "{\"at\":15,\"dump\":\"continued\"}\n";

}  // namespace

TEST(AudioHeadless, ARunsMusicAndCoinsAreHeardTheGameOverMutesItAndAContinueBringsItBack) {
  TempFolder folder("audio");
  const std::string wav = (folder / "run.wav").string();
  const auto at = ByLabel(Snapshots("--seed 3 --audio-out " + wav, kScript));

  const Json& run = at.at("run")["audio"];
  EXPECT_TRUE(run["music"].get<std::string>().starts_with("playing_"));
  EXPECT_FALSE(run["mute"].get<bool>());
  EXPECT_EQ(run["musicVolume"], 0.7);
  EXPECT_EQ(run["pitch"], 1.0);
  EXPECT_GE(run["playing"].get<int>(), 1);

  const Json& over = at.at("gameOver")["audio"];
  EXPECT_TRUE(over["music"].is_null());
  EXPECT_TRUE(over["mute"].get<bool>());
  // the run's coins, then the death and its stinger, then the coin asked for under the panel:
  // effects play on while the music is muted
  const std::vector<std::string> shots = over["shots"].get<std::vector<std::string>>();
  const auto hit = std::find(shots.begin(), shots.end(), "hit");
  ASSERT_NE(hit, shots.end());
  EXPECT_NE(std::find(shots.begin(), hit, "coin"), hit);
  EXPECT_EQ(std::vector<std::string>(hit, shots.end()), (std::vector<std::string>{"hit", "stingDeath", "coin"}));

  const Json& back = at.at("continued")["audio"];
  EXPECT_TRUE(back["music"].get<std::string>().starts_with("playing_"));
  EXPECT_FALSE(back["mute"].get<bool>());
  EXPECT_EQ(back["shots"], Json::array({"diamont", "stingContinue"}));  // the continue's payment and stinger

  int rate = 0;
  const std::vector<float> sound = ReadWav(wav, rate);
  ASSERT_EQ(rate, 48000);
  // the whole run, frame for frame
  EXPECT_EQ(sound.size(), static_cast<size_t>(std::llround(at.at("end")["time"].get<double>() * rate)));
  EXPECT_GT(Loudest(sound, rate, 9.0, 10.0), 0.05f);        // the run's music
  EXPECT_GT(Loudest(sound, rate, 11.0, 12.0), 0.05f);       // the hit and the death's stinger
  EXPECT_EQ(Loudest(sound, rate, 12.75, 13.15), 0.0f);      // muted by the panel, the stinger over
  EXPECT_GT(Loudest(sound, rate, 13.2, 13.5), 0.05f);       // the coin
  EXPECT_GT(Loudest(sound, rate, 14.3, 15.0), 0.05f);       // the music is back

  // the same seed and script give the same sound, sample for sample
  const std::string again = (folder / "again.wav").string();
  Snapshots("--seed 3 --audio-out " + again, kScript);
  int rate2 = 0;
  EXPECT_EQ(ReadWav(again, rate2), sound);
}

// A shooter placed ahead fires with its own sound; its bolt's speed boost raises the music's pitch.
TEST(AudioHeadless, AShotsBoostRaisesTheMusicsPitch) {
  const auto at = ByLabel(Snapshots("--seed 3",
                                    "{\"at\":3,\"press\":\"btnPlay\"}\n"
                                    "{\"at\":4,\"press\":\"btnTutor\"}\n"
                                    "{\"at\":4.5,\"press\":\"btnPlay\"}\n"
                                    "{\"at\":9.3,\"dump\":\"before\"}\n"
                                    "{\"at\":9.4,\"call\":\"Enemy.PlaceAhead\",\"args\":[\"EnemyShooter\",10]}\n"
                                    "{\"at\":10.5,\"dump\":\"fired\"}\n"
                                    "{\"at\":11.5,\"dump\":\"boosted\"}\n"));
  EXPECT_EQ(at.at("before")["audio"]["pitch"], 1.0);
  const std::vector<std::string> fired = at.at("fired")["audio"]["shots"].get<std::vector<std::string>>();
  EXPECT_NE(std::find(fired.begin(), fired.end(), "shoot"), fired.end());
  ASSERT_GT(at.at("boosted")["run"]["currentSpeedCharacter"].get<double>(), 7.0);  // the boost is on
  EXPECT_EQ(at.at("boosted")["audio"]["pitch"], 1.1);
}

// A death during a boost ends it without the bar's end calls: the pitch comes down with the
// game over, stays down through the continue, and the next boost raises it again.
TEST(AudioHeadless, ADeathDuringABoostBringsThePitchBackForTheContinueAndTheNextBoost) {
  const auto at = ByLabel(Snapshots("--seed 3",
                                    "{\"at\":3,\"press\":\"btnPlay\"}\n"
                                    "{\"at\":4,\"press\":\"btnTutor\"}\n"
                                    "{\"at\":4.5,\"press\":\"btnPlay\"}\n"
                                    "{\"at\":10,\"call\":\"GameManager.SetSpeedCharacter\",\"args\":[2]}\n"
                                    "{\"at\":10.5,\"dump\":\"boosted\"}\n"
                                    "{\"at\":11,\"call\":\"Character.HitAttack\"}\n"
                                    "{\"at\":13,\"dump\":\"gameOver\"}\n"
                                    "{\"at\":13.1,\"press\":\"btnDiamont\"}\n"
                                    "{\"at\":16,\"dump\":\"continued\"}\n"
                                    "{\"at\":16.1,\"call\":\"GameManager.SetSpeedCharacter\",\"args\":[2]}\n"
                                    "{\"at\":16.6,\"dump\":\"again\"}\n"
                                    "{\"at\":23,\"dump\":\"ended\"}\n"));
  EXPECT_EQ(at.at("boosted")["audio"]["pitch"], 1.1);
  EXPECT_EQ(at.at("gameOver")["state"], "gameOver");
  EXPECT_EQ(at.at("gameOver")["audio"]["pitch"], 1.0);
  EXPECT_EQ(at.at("continued")["state"], "playing");
  EXPECT_EQ(at.at("continued")["audio"]["pitch"], 1.0);
  EXPECT_TRUE(at.at("continued")["ui"]["bars"]["speed"].is_null());
  EXPECT_EQ(at.at("again")["audio"]["pitch"], 1.1);
  EXPECT_EQ(at.at("ended")["audio"]["pitch"], 1.0);  // the second boost's bar ran out
}

TEST(AudioHeadless, AnAudioFileThatCannotBeWrittenStopsTheRunWithAMessage) {
  const HeadlessRun r = RunHeadless("--audio-out /nonexistent-folder/run.wav --seconds 1", "");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot write /nonexistent-folder/run.wav"), std::string::npos) << r.err;
}
