#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/MusicComposer.h"
#include "content/SoundBank.h"
#include "engine/audio/AudioClip.h"
#include "support/Loudness.h"

// The clips as a phone plays them: most players hear the game through a small speaker that
// reproduces little below 300 Hz.
namespace {

const engine::AudioClip& TrackClip(const std::string& name) {
  for (const auto& t : content::SoundBank::Get().tracks)
    if (t.name == name) return *t.clip;
  ADD_FAILURE() << "no track " << name;
  static const engine::AudioClip none("none", 1, std::vector<float>(1, 0.0f));
  return none;
}

}  // namespace

// A run drives at least as loud as the menu, and its drive lives above the speaker's cutoff, in
// its opening too: every life starts its track from the top, so that is what a player hears most.
TEST(SoundMix, RunTracksSitAsLoudAsTheMenuAndKeepTheirDriveThroughASmallSpeaker) {
  const double menu = RmsDb(TrackClip("menu").Samples());
  for (const char* name : {"playing_1", "playing_2", "playing_3"}) {
    SCOPED_TRACE(name);
    const engine::AudioClip& clip = TrackClip(name);
    const std::vector<float> s = clip.Samples();
    EXPECT_GE(RmsDb(s), menu - 1.0);
    EXPECT_LE(HighPassLossDb(s, clip.channels()), 5.0);
    const std::vector<float> opening(s.begin(), s.begin() + 12 * 48000 * clip.channels());
    EXPECT_LE(HighPassLossDb(opening, clip.channels()), 5.0) << "the first 12 s";
    EXPECT_GE(RmsDb(opening), menu - 1.0) << "the first 12 s";
  }
}

// A blow is heard on a phone by its sharp front in the 1 to 3 kHz band, not by its thud.
TEST(SoundMix, BlowsKeepTheirAttackThroughASmallSpeaker) {
  const std::vector<std::string> blows = {"hit", "LockDoor", "break", "trap", "stingDeath", "stingSmash"};
  for (const std::string& name : blows) {
    bool found = false;
    for (const auto& effect : content::SoundBank::Get().effects) {
      if (effect.name != name) continue;
      found = true;
      for (size_t v = 0; v < effect.variants.size(); ++v) {
        SCOPED_TRACE(name + " variant " + std::to_string(v));
        const std::vector<float> s = effect.variants[v]->Samples();
        EXPECT_LE(HighPassLossDb(s, 1), 8.0);
        // the front: the first 60 ms carry a real share of their energy between 1 and 3 kHz
        const std::vector<float> front(s.begin(), s.begin() + 2880);
        const std::vector<float> band = HighPass(front, 1, 1000);
        EXPECT_GT(RmsDb(band), RmsDb(front) - 10.0);
      }
    }
    EXPECT_TRUE(found) << name;
  }
}

// The coin is heard often: its bell sits under the run's melody as the mix sets them (the music
// source plays at the stored volume under its ceiling, the effects at theirs).
TEST(SoundMix, TheCoinSitsUnderTheRunsLead) {
  constexpr double kMusicGain = 0.7 * 0.7, kEffectGain = 1.0;  // the default volumes
  // a sound's level while it sounds: the RMS of its 50 ms windows that are no more than 30 dB
  // under its loudest, so the gaps between notes do not count
  auto sounding = [](const std::vector<float>& s, int channels) {
    const size_t window = 2400 * static_cast<size_t>(channels);
    std::vector<double> levels;
    for (size_t at = 0; at + window <= s.size(); at += window)
      levels.push_back(RmsDb(std::vector<float>(s.begin() + static_cast<long>(at), s.begin() + static_cast<long>(at + window))));
    const double top = *std::max_element(levels.begin(), levels.end());
    double sum = 0;
    int n = 0;
    for (double l : levels)
      if (l > top - 30) sum += std::pow(10.0, l / 10), ++n;
    return 10 * std::log10(sum / n);
  };
  double coin = -1e9;
  for (const auto& effect : content::SoundBank::Get().effects)
    if (effect.name == "coin")
      for (const auto& clip : effect.variants) coin = std::max(coin, sounding(clip->Samples(), 1));
  ASSERT_GT(coin, -60.0);
  for (const auto& style : content::MusicComposer::Tracks()) {
    if (style.calm) continue;
    SCOPED_TRACE(style.name);
    const double lead = sounding(content::MusicComposer::ComposeLead(style), 2);
    EXPECT_LT(coin + 20 * std::log10(kEffectGain), lead + 20 * std::log10(kMusicGain)) << "coin " << coin << " lead " << lead;
  }
}
