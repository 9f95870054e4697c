// A whole played run as a phone plays it: a bot's run through the menu, runs, deaths and
// continues, written with --audio-out and snapshotted every frame. The run's music sits at least
// as loud as the menu's and keeps its drive through a small speaker's 300 Hz high-pass, the
// whole mix does too, and the music's volume never steps from one frame to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessProcess.h"
#include "support/Loudness.h"
#include "support/TempFolder.h"
#include "support/WavFile.h"

using Json = nlohmann::json;

namespace {

constexpr double kSeconds = 60;
// seed 1's bot, each life about 6 s: two deaths and two continues within the minute
const char* kRun = "--seed 1 --bot good --life 6 --seconds 60";

// a snapshot in the middle of every frame of 1/60 s
std::string EveryFrame() {
  std::string script;
  for (int i = 1; i <= static_cast<int>(kSeconds * 60); ++i)
    script += "{\"at\":" + std::to_string((i - 0.5) / 60.0) + ",\"dump\":\"f\"}\n";
  return script;
}

// The samples of the frames where the music plays its full volume in the given state, with a
// track whose name starts so.
std::vector<float> Stretch(const std::vector<float>& sound, const std::vector<Json>& frames, const std::string& state,
                           const std::string& track) {
  std::vector<float> out;
  for (const Json& f : frames) {
    const Json& a = f["audio"];
    if (!f["state"].is_string() || f["state"] != state || !a["music"].is_string()) continue;
    if (!a["music"].get<std::string>().starts_with(track) || a["volume"].get<double>() < 0.48) continue;
    const size_t from = static_cast<size_t>((f["time"].get<double>() - 1.0 / 60) * 48000);
    for (size_t i = from; i < from + 800 && i < sound.size(); ++i) out.push_back(sound[i]);
  }
  return out;
}

}  // namespace

TEST(AudioMixHeadless, ABotRunsMixCarriesOnASmallSpeakerAndItsMusicNeverSteps) {
  TempFolder folder("mix");
  const std::string full = (folder / "full.wav").string(), music = (folder / "music.wav").string();
  const std::vector<Json> frames = Snapshots(std::string(kRun) + " --audio-out " + full, EveryFrame());
  // the same run with the effects silenced: the music alone
  Snapshots(std::string(kRun) + " --audio-out " + music, "{\"at\":0,\"call\":\"AudioManager.ChangeSFXVolume\",\"args\":[0]}\n");

  // the run went through what fades the music: deaths, their panel's mute, and continues
  std::vector<std::string> shots;
  for (const Json& f : frames)
    for (const Json& s : f["audio"]["shots"]) shots.push_back(s.get<std::string>());
  EXPECT_GE(std::count(shots.begin(), shots.end(), "stingDeath"), 2);
  EXPECT_GE(std::count(shots.begin(), shots.end(), "stingContinue"), 1);

  // frame to frame, the music's volume moves at most 4 dB while it is above 0.01
  for (size_t i = 1; i < frames.size(); ++i) {
    if (frames[i]["frame"].get<int64_t>() != frames[i - 1]["frame"].get<int64_t>() + 1) continue;
    const double a = frames[i - 1]["audio"]["volume"].get<double>(), b = frames[i]["audio"]["volume"].get<double>();
    if (std::max(a, b) <= 0.01) continue;
    EXPECT_LE(std::fabs(20 * std::log10(std::max(b, 1e-9) / std::max(a, 1e-9))), 4.0 + 0.1)  // the snapshot's rounding
        << "at " << frames[i]["time"] << ": " << a << " to " << b;
  }

  int rate = 0;
  const std::vector<float> alone = ReadWav(music, rate);
  ASSERT_EQ(rate, 48000);
  const std::vector<float> menu = Stretch(alone, frames, "menu", "menu"), run = Stretch(alone, frames, "playing", "playing_");
  ASSERT_GT(menu.size(), 48000u);
  ASSERT_GT(run.size(), 10 * 48000u);
  EXPECT_GE(RmsDb(run), RmsDb(menu) - 1.0);
  EXPECT_LE(HighPassLossDb(run, 1), 5.0);

  const std::vector<float> mix = ReadWav(full, rate);
  const std::vector<float> played = Stretch(mix, frames, "playing", "playing_");
  EXPECT_LE(HighPassLossDb(played, 1), 5.0);
  EXPECT_GT(RmsDb(played), RmsDb(run));  // the effects are heard over the music
}
