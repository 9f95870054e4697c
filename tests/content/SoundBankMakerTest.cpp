#include <gtest/gtest.h>

#include "content/SoundBank.h"
#include "content/SoundBankMaker.h"

// Made on a worker or a slice at a time on the caller's thread (the browser's way), the clips
// are the same, sample for sample; the slices come in many small pieces.
TEST(SoundBankMaker, AWorkerAndSlicesMakeTheSameClips) {
  content::SoundBankMaker slices(false);
  int steps = 0;
  while (!slices.Step(0)) ++steps;
  EXPECT_GT(steps, 20);  // a piece at a time: an effect, or a few bars of a track
  const content::SoundBank& sliced = slices.Wait();
  const content::SoundBank& whole = content::SoundBank::Get();
  ASSERT_EQ(sliced.effects.size(), whole.effects.size());
  for (size_t i = 0; i < whole.effects.size(); ++i) {
    EXPECT_EQ(sliced.effects[i].name, whole.effects[i].name);
    ASSERT_EQ(sliced.effects[i].variants.size(), whole.effects[i].variants.size());
    for (size_t v = 0; v < whole.effects[i].variants.size(); ++v)
      EXPECT_EQ(sliced.effects[i].variants[v]->pcmVector(), whole.effects[i].variants[v]->pcmVector()) << whole.effects[i].name;
  }
  ASSERT_EQ(sliced.tracks.size(), whole.tracks.size());
  for (size_t i = 0; i < whole.tracks.size(); ++i) {
    EXPECT_EQ(sliced.tracks[i].name, whole.tracks[i].name);
    EXPECT_EQ(sliced.tracks[i].clip->pcmVector(), whole.tracks[i].clip->pcmVector()) << whole.tracks[i].name;
  }
}

// A maker left while its worker is busy stops it at its next piece rather than finishing.
TEST(SoundBankMaker, OneLeftWhileItsWorkerIsBusyStopsIt) {
  for (int i = 0; i < 3; ++i) {
    content::SoundBankMaker maker(true);
    EXPECT_FALSE(maker.Step(0));
  }
}
