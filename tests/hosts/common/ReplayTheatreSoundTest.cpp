// The theatre's sound between the recorded world and the output: the output waits for its lead,
// every start fades in and every stop fades out so no edge clicks, what is rendered while not
// heard never comes out, and a stalled output lets the newest frames go, never the order.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hosts/common/ReplayTheatreSound.h"

namespace {

using hosts::ReplayTheatreSound;

// a steady tone's frames, as a world would render them
void Feed(ReplayTheatreSound& sound, int frames, float level = 0.5f) {
  std::vector<float> block(2 * static_cast<size_t>(frames), level);
  sound.Take(block.data(), frames);
}

std::vector<float> PullAll(ReplayTheatreSound& sound, int frames = ReplayTheatreSound::kRingFrames) {
  std::vector<float> out(2 * static_cast<size_t>(frames), -1.0f);
  out.resize(2 * static_cast<size_t>(sound.Pull(out.data(), frames)));
  return out;
}

TEST(ReplayTheatreSound, StartsAfterItsLeadFadesInAndOutAndNeverJumps) {
  ReplayTheatreSound sound;
  sound.SetAudible(true);
  Feed(sound, ReplayTheatreSound::kLeadFrames / 2);
  std::vector<float> silence(64, -1.0f);
  EXPECT_EQ(sound.Pull(silence.data(), 32), 0) << "less than the lead waits";
  EXPECT_EQ(silence, std::vector<float>(64, 0.0f)) << "and the output hears silence meanwhile";
  Feed(sound, ReplayTheatreSound::kLeadFrames);
  std::vector<float> heard = PullAll(sound);
  // a stop, a start again, and a stop
  sound.SetAudible(false);
  Feed(sound, 4000);  // rendered while not heard
  for (const float s : PullAll(sound)) heard.push_back(s);
  sound.SetAudible(true);
  Feed(sound, 3000);
  sound.SetAudible(false);
  for (const float s : PullAll(sound)) heard.push_back(s);

  // heard: the first feeds less the held fade, then the second start, none of the unheard
  ASSERT_EQ(heard.size(), 2u * (ReplayTheatreSound::kLeadFrames / 2 + ReplayTheatreSound::kLeadFrames + 3000));
  EXPECT_FLOAT_EQ(heard[0], 0.0f) << "it fades in from silence";
  EXPECT_NEAR(heard.back(), 0.0f, 1e-6f) << "and out to it";
  EXPECT_FLOAT_EQ(heard[2 * 1000], 0.5f);
  const float step = 0.5f / ReplayTheatreSound::kFadeFrames;
  float worst = 0;
  for (size_t i = 2; i < heard.size(); ++i) worst = std::max(worst, std::fabs(heard[i] - heard[i - 2]));
  EXPECT_LE(worst, step * 1.01f) << "no edge louder than a fade's step";
  EXPECT_EQ(PullAll(sound).size(), 0u);
}

TEST(ReplayTheatreSound, AShortSoundThatStopsPlaysOutWithoutItsLead) {
  ReplayTheatreSound sound;
  sound.SetAudible(true);
  Feed(sound, 500);
  sound.SetAudible(false);
  EXPECT_EQ(PullAll(sound).size(), 2u * 500);
}

TEST(ReplayTheatreSound, AStalledOutputLetsTheNewestFramesGo) {
  ReplayTheatreSound sound;
  sound.SetAudible(true);
  std::vector<float> ramp(2 * 1000);
  int next = 0;
  for (int block = 0; block < 20; ++block) {  // more than the ring holds, nothing pulled
    for (size_t i = 0; i < ramp.size(); i += 2) ramp[i] = ramp[i + 1] = static_cast<float>(next++);
    sound.Take(ramp.data(), 1000);
  }
  EXPECT_EQ(sound.framesDropped(), 20u * 1000 - ReplayTheatreSound::kFadeFrames - ReplayTheatreSound::kRingFrames);
  const std::vector<float> out = PullAll(sound);
  ASSERT_EQ(out.size(), 2u * ReplayTheatreSound::kRingFrames);
  // the oldest, in order (past the fade in)
  for (size_t i = 2 * ReplayTheatreSound::kFadeFrames; i < out.size(); i += 2) ASSERT_EQ(out[i], static_cast<float>(i / 2)) << i;
}

}  // namespace
