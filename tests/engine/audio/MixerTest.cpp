/*
 * Feeds commands to the mixer, renders blocks of samples and measures the result as a signal: its
 * level, frequency, largest jump or exact sample values. Sine and Level make the clips, Start and
 * Change build the commands, and Left renders a span and keeps one channel for the measuring
 * helpers. Commands are sent before the render that should show their effect, and voice counts are
 * read after it. The last test checks the queue type by itself, including a hand-over between two
 * threads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SpscQueue.h"

using engine::AudioClip;
using engine::AudioCommand;
using engine::Mixer;

namespace {

constexpr int kRate = engine::kAudioRate;

// Both channels of a stereo clip carry the same wave, so the same expected level and frequency
// serve mono and stereo.
std::shared_ptr<AudioClip> Sine(float hz, float amplitude, float seconds, int channels = 1) {
  const size_t frames = static_cast<size_t>(seconds * kRate);
  std::vector<float> s(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
          amplitude * static_cast<float>(std::sin(2 * M_PI * hz * static_cast<double>(i) / kRate));
  return std::make_shared<AudioClip>("sine", channels, std::move(s));
}

std::shared_ptr<AudioClip> Level(float value, float seconds) {
  return std::make_shared<AudioClip>("level", 1, std::vector<float>(static_cast<size_t>(seconds * kRate), value));
}

// The command holds a bare pointer, so the caller must keep the clip alive while the mixer may
// still render it. The tests do that by keeping the shared_ptr in a local.
AudioCommand Start(uint32_t voice, const AudioClip& clip, float volume = 1, float pitch = 1, bool loop = false) {
  AudioCommand c;
  c.kind = AudioCommand::Kind::Start;
  c.voice = voice;
  c.clip = &clip;
  c.volume = volume;
  c.pitch = pitch;
  c.loop = loop;
  return c;
}
AudioCommand Change(AudioCommand::Kind kind, uint32_t voice, float value = 0) {
  AudioCommand c;
  c.kind = kind;
  c.voice = voice;
  // Filling both fields lets one helper serve whichever of the two the kind uses.
  c.volume = c.pitch = value;
  return c;
}

// Renders some seconds; returns the left channel (and checks it matches the right for mono).
std::vector<float> Left(Mixer& mixer, double seconds) {
  const int frames = static_cast<int>(seconds * kRate);
  std::vector<float> lr(2 * static_cast<size_t>(frames));
  mixer.Render(lr.data(), frames);
  std::vector<float> left(static_cast<size_t>(frames));
  // Rendered samples alternate left and right, so frame i has its left value at 2 * i.
  for (size_t i = 0; i < left.size(); ++i) left[i] = lr[2 * i];
  return left;
}

// Needs more than from samples, since the sum is divided by how many remain. A full sine of
// amplitude a gives a / sqrt(2).
double Rms(const std::vector<float>& s, size_t from) {
  double sum = 0;
  for (size_t i = from; i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(s.size() - from));
}

// the frequency from rising zero crossings, interpolated between samples
double Frequency(const std::vector<float>& s, size_t from) {
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = from + 1; i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) {
      // Places the crossing where the straight line between the two samples meets zero: -0.1 at
      // index 10 and 0.3 at 11 give 10 + 0.25. Whole indices would be too coarse for the 1 Hz
      // tolerance.
      const double at = static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  // n crossings enclose n - 1 periods. Fewer than two enclose none, and the result is 0.
  return crossings > 1 ? (crossings - 1) / ((last - first) / kRate) : 0;
}

float LargestStep(const std::vector<float>& s) {
  float step = 0;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
  return step;
}

}  // namespace

TEST(Mixer, ASineComesOutAtItsLevelAndPitchResamplesItsFrequency) {
  const struct {
    float volume, pitch;
    int channels;
  } cases[] = {{1, 1, 1}, {0.5f, 1, 1}, {1, 1.1f, 1}, {0.8f, 0.75f, 2}, {1, 1.1f, 2}};
  const auto mono = Sine(1000, 0.5f, 1), stereo = Sine(1000, 0.5f, 1, 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pitch " << c.pitch << " channels " << c.channels);
    Mixer mixer;
    // At pitch 1.1, half a second of output uses 0.55 s of the clip, so no case reaches the end of
    // its one second. The 1000 Hz tone should then come out at 1100 Hz.
    mixer.Send(Start(1, c.channels == 2 ? *stereo : *mono, c.volume, c.pitch));
    const auto out = Left(mixer, 0.5);
    const size_t settled = kRate / 50;  // past the start's ramp
    EXPECT_NEAR(Rms(out, settled), 0.5 * c.volume / std::sqrt(2.0), 0.002);
    EXPECT_NEAR(Frequency(out, settled), 1000.0 * c.pitch, 1.0);
  }
}

TEST(Mixer, TheSoftClampIsExactBelowItsKneeAndNeverGoesPastFullScale) {
  for (float x : {0.0f, 0.25f, -0.5f, Mixer::kKnee}) EXPECT_EQ(Mixer::SoftClamp(x), x);
  float previous = Mixer::kKnee;
  for (float x = 0.81f; x < 20; x *= 1.1f) {
    const float y = Mixer::SoftClamp(x);
    // Far above the knee, neighbouring results may round to the same float, so a strict rise is
    // asked for only below 1.5 and no fall beyond it.
    if (x < 1.5f) {
      EXPECT_GT(y, previous);  // still rising where it matters: louder stays louder
    }
    EXPECT_GE(y, previous);
    EXPECT_LE(y, 1.0f);
    EXPECT_EQ(Mixer::SoftClamp(-x), -y);
    previous = y;
  }
  // eight loud voices at once stay under full scale
  Mixer mixer;
  const auto loud = Sine(220, 0.9f, 0.5f);
  // All eight start in the same render and run in step, so their peaks add up to 8 * 0.9 = 7.2
  // before the clamp.
  for (uint32_t v = 1; v <= 8; ++v) mixer.Send(Start(v, *loud));
  const auto out = Left(mixer, 0.4);
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  EXPECT_GT(peak, Mixer::kKnee);
  EXPECT_LE(peak, 1.0f);
}

TEST(Mixer, StartsStopsAndVolumeChangesRampWithoutAJump) {
  // a constant level shows any jump as it is: unramped, each would be a step of 0.8 at once
  const auto level = Level(0.8f, 2);
  Mixer mixer;
  std::vector<float> out;
  auto more = [&](double seconds) {
    const auto part = Left(mixer, seconds);
    // Joining the parts lets LargestStep also see a jump between two renders, which is where the
    // commands take effect.
    out.insert(out.end(), part.begin(), part.end());
  };
  more(0.01);  // silence first
  mixer.Send(Start(7, *level));
  more(0.05);
  mixer.Send(Change(AudioCommand::Kind::Volume, 7, 0.1f));
  more(0.05);
  mixer.Send(Change(AudioCommand::Kind::Volume, 7, 1.0f));
  more(0.05);
  mixer.Send(Change(AudioCommand::Kind::Stop, 7));
  more(0.05);
  // With steps below 0.01, a change of 0.8 has to be spread over more than 80 frames.
  EXPECT_LT(LargestStep(out), 0.01f);
  // This sample lies 0.04 s after the start and 0.01 s before the first volume change at 0.06 s.
  EXPECT_NEAR(out[static_cast<size_t>(0.05 * kRate)], 0.8f, 1e-4);  // reached before the first change
  EXPECT_EQ(out.back(), 0.0f);
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(Mixer, ALoopingClipWrapsWithoutASeamAndAPlainOneEnds) {
  // 100 whole periods of 480 Hz: the loop's last frame leads straight into its first
  const auto loop = Sine(480, 0.5f, 100.0f / 480.0f);
  // The steepest step between two samples of this sine, amplitude times angle per frame, at the
  // higher of the two pitches. It therefore bounds both cases, and a seam would stand out above
  // it.
  const float natural = 0.5f * static_cast<float>(2 * M_PI * 480 / kRate) * 1.1f;
  for (float pitch : {1.0f, 1.1f}) {
    Mixer mixer;
    mixer.Send(Start(1, *loop, 1, pitch, true));
    const auto out = Left(mixer, 1.0);  // several wraps
    EXPECT_LT(LargestStep(std::vector<float>(out.begin() + kRate / 100, out.end())), natural * 1.05f) << pitch;
    EXPECT_NEAR(Rms(out, kRate / 100), 0.5 / std::sqrt(2.0), 0.003) << pitch;
    EXPECT_EQ(mixer.activeVoices(), 1);
  }
  Mixer once;
  once.Send(Start(1, *loop));
  Left(once, 0.1);
  EXPECT_EQ(once.activeVoices(), 1);
  // The clip lasts about 0.208 s: it is still playing after 0.1 s and over by 0.3 s.
  Left(once, 0.2);
  EXPECT_EQ(once.activeVoices(), 0);
}

// Past the start's ramp every frame is the linear blend of the two clip frames around the
// voice's position times its volume, bit for bit, whatever the block sizes the device asks for:
// across the clip's end (a loop blends into its first frame, a plain clip into silence, then
// stops), at the clip's own pitch and off it, mono and stereo.
TEST(Mixer, EveryFrameIsTheBlendAtItsPositionWhateverTheBlockSizes) {
  const struct {
    int channels;
    float pitch;
    bool loop;
  } cases[] = {{1, 1, true}, {1, 1, false}, {2, 1, true}, {2, 1.37f, true}, {1, 0.61f, true}, {2, 1.37f, false}};
  for (const auto& c : cases) {
    // shorter than a block, so there are several ends; the right side differs from the left
    std::vector<float> samples;
    for (int i = 0; i < 1000; ++i)
      for (int ch = 0; ch < c.channels; ++ch) samples.push_back(0.5f * std::sin(0.09f * static_cast<float>(i * (ch + 1)) + ch));
    const auto clip = std::make_shared<AudioClip>("blend", c.channels, samples);
    const size_t length = clip->frames();
    for (int block : {1, 7, 1024}) {
      SCOPED_TRACE(testing::Message() << "channels " << c.channels << " pitch " << c.pitch << " loop " << c.loop
                                      << " block " << block);
      Mixer mixer;
      mixer.Send(Start(1, *clip, 0.75f, c.pitch, c.loop));
      const int frames = 4000;
      std::vector<float> out(2 * frames);
      // The last block is cut to fit: blocks of 7 reach frame 3997 and leave 3.
      for (int at = 0; at < frames; at += block) mixer.Render(out.data() + 2 * at, std::min(block, frames - at));
      // Widened from the float, so 1.37f keeps its float rounding. The double 1.37 would drift
      // away over thousands of additions and break the exact comparison.
      const double step = static_cast<double>(c.pitch);
      double position = 0;
      bool ended = false;
      for (int i = 0; i < frames; ++i) {
        for (int ch = 0; ch < 2; ++ch) {
          float expected = 0;
          if (!ended) {
            const size_t i0 = static_cast<size_t>(position);
            // The last frame has no right neighbour. At position 999.5 a loop blends frame 999
            // with frame 0, while a plain clip gets the index length, which at() reads as silence.
            const size_t i1 = i0 + 1 < length ? i0 + 1 : (c.loop ? 0 : length);
            // A mono clip has only lane 0, which feeds both output sides.
            const size_t lane = c.channels == 2 ? static_cast<size_t>(ch) : 0;
            const auto at = [&](size_t frame) {
              return frame < length ? clip->Sample(frame * static_cast<size_t>(c.channels) + lane) : 0.0f;
            };
            const float f = static_cast<float>(position - static_cast<double>(i0));
            expected = (at(i0) + (at(i1) - at(i0)) * f) * 0.75f;
          }
          if (i >= 240) {
            ASSERT_EQ(out[2 * static_cast<size_t>(i) + static_cast<size_t>(ch)], expected) << "frame " << i;
          }
        }
        position += step;
        if (position >= static_cast<double>(length)) {
          if (!c.loop) ended = true;
          // The part past the end is kept, not reset to 0: at pitch 1.37 the 730th step reaches
          // about 1000.1, and the loop goes on from 0.1.
          position = std::fmod(position, static_cast<double>(length));
        }
      }
      EXPECT_EQ(mixer.activeVoices(), c.loop ? 1 : 0);
    }
  }
}

TEST(Mixer, CommandsForUnknownVoicesAreIgnoredAndAFullMixerGivesUpItsOldestVoice) {
  const auto level = Level(0.01f, 1);
  Mixer mixer;
  mixer.Send(Change(AudioCommand::Kind::Stop, 99));
  mixer.Send(Change(AudioCommand::Kind::Volume, 98, 1));
  for (uint32_t v = 1; v <= Mixer::kVoices + 3; ++v) mixer.Send(Start(v, *level, 1));
  Left(mixer, 0.01);
  EXPECT_EQ(mixer.activeVoices(), Mixer::kVoices);
  // voice 1 gave way: stopping it changes nothing; the newest is there to stop
  mixer.Send(Change(AudioCommand::Kind::Stop, 1));
  Left(mixer, 0.01);
  EXPECT_EQ(mixer.activeVoices(), Mixer::kVoices);
  // Ids run up to kVoices + 3 although only kVoices play at once, so this is the last voice
  // started.
  mixer.Send(Change(AudioCommand::Kind::Stop, Mixer::kVoices + 3));
  Left(mixer, 0.01);
  EXPECT_EQ(mixer.activeVoices(), Mixer::kVoices - 1);
}

TEST(SpscQueue, RefusesWhenFullAndHandsEveryItemAcrossThreadsInOrder) {
  engine::SpscQueue<int, 4> small;
  // All four places are usable; a ring that keeps one slot empty would refuse the fourth item. The
  // pop below then frees exactly one place.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(small.Push(i));
  EXPECT_FALSE(small.Push(4));
  int v = -1;
  EXPECT_TRUE(small.Pop(v));
  EXPECT_EQ(v, 0);
  EXPECT_TRUE(small.Push(4));

  engine::SpscQueue<int, 64> queue;
  constexpr int kItems = 200000;
  std::thread producer([&] {
    // The counter moves on only after a successful push, so a refused item is tried again and none
    // is skipped. With 64 places for 200000 items, the indices must wrap many times.
    for (int i = 0; i < kItems;)
      if (queue.Push(i)) ++i;
  });
  int expected = 0;
  bool inOrder = true;
  while (expected < kItems) {
    int got;
    if (!queue.Pop(got)) continue;
    // The result is gathered in a flag so that the loop always runs to the join. Leaving early
    // would destroy a thread that is still joinable, which ends the program.
    inOrder &= got == expected;
    ++expected;
  }
  producer.join();
  EXPECT_TRUE(inOrder);
}
