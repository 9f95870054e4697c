/*
 * Plays generated tones through audio sources in a small world and checks how long voices last,
 * what stops them and what the audio system remembers of them. Stage joins a world, one source and
 * the null device, whose listener records the loudest sample heard. Sound advances only as Run
 * steps the world's frames, so the tests need no sound hardware and no waiting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

// The wave swings between -0.5 and 0.5, which is why a peak above 0.4 proves that the clip was
// really heard.
std::shared_ptr<const AudioClip> Tone(const char* name, float seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * engine::kAudioRate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * static_cast<float>(std::sin(0.05 * static_cast<double>(i)));
  return std::make_shared<AudioClip>(name, 1, std::move(s));
}

struct Stage {
  engine::World world{[] {
    engine::WorldConfig c;
    c.logToStderr = false;
    return c;
  }()};
  AudioSource& source = world.CreateObject("Speaker").AddComponent<AudioSource>();
  // A cast to a reference throws if the world holds another kind of device, so the Stage then
  // fails while it is being built. The world has to be declared first, because members are
  // initialised in order.
  engine::NullAudioDevice& device = dynamic_cast<engine::NullAudioDevice&>(world.Get<engine::AudioSystem>().device());
  double peak = 0;
  Stage() {
    device.SetListener([this](const float* lr, int frames) {
      for (int i = 0; i < 2 * frames; ++i) peak = std::max(peak, static_cast<double>(std::fabs(lr[i])));
    });
  }
  void Run(double seconds, double dt = 1.0 / 60) {
    // The small slack stops rounding in the summed t from adding a frame: 0.4 s at 1/60 is 24
    // frames, not 25.
    for (double t = 0; t < seconds - 1e-9; t += dt) world.Frame(dt);
  }
};

}  // namespace

TEST(AudioSource, PlaysItsClipForTheClipsLengthOnRealTimeOrLoops) {
  for (bool loop : {false, true}) {
    Stage s;
    s.source.SetClip(Tone("half", 0.5f));
    s.source.loop = loop;
    s.world.clock().timeScale = 0;  // a paused game's sound goes on
    s.source.Play();
    s.Run(0.4);
    EXPECT_TRUE(s.source.isPlaying());
    EXPECT_NEAR(s.source.time(), 0.4, 1e-6);
    s.Run(0.2);
    EXPECT_EQ(s.source.isPlaying(), loop);
    EXPECT_EQ(s.world.Get<engine::AudioSystem>().playingVoices(), loop ? 1 : 0);
    EXPECT_GT(s.peak, 0.4);
  }
}

TEST(AudioSource, OneShotsPlayOverTheClipAndStopOrSwitchingOffEndsThemAll) {
  Stage s;
  s.source.SetClip(Tone("bed", 2));
  s.source.Play();
  s.source.PlayOneShot(Tone("blip", 0.1f));
  s.source.PlayOneShot(Tone("blip", 0.3f));
  s.Run(0.05);
  EXPECT_EQ(s.source.voices(), 3);
  s.Run(0.1);
  EXPECT_EQ(s.source.voices(), 2);  // the short one is over
  s.source.PlayOneShot(Tone("blip", 1));
  s.source.gameObject().SetActive(false);
  EXPECT_FALSE(s.source.isPlaying());
  EXPECT_EQ(s.source.voices(), 0);
  // The source's count drops at once, but the mixer ends its voices while rendering, so a little
  // time must pass before its own count is read.
  s.Run(0.05);
  EXPECT_EQ(s.world.Get<engine::AudioSystem>().mixer().activeVoices(), 0);
  // switched off, it plays nothing
  s.source.Play();
  EXPECT_FALSE(s.source.isPlaying());
}

TEST(AudioSource, PitchSpeedsPlaybackAndANewClipStopsTheOldOne) {
  Stage s;
  s.source.SetClip(Tone("one", 1));
  s.source.SetPitch(2);
  s.source.Play();
  s.Run(0.25);
  EXPECT_NEAR(s.source.time(), 0.5, 1e-6);
  s.source.SetClip(Tone("two", 1));
  EXPECT_FALSE(s.source.isPlaying());
  EXPECT_EQ(s.source.clip()->name(), "two");
}

TEST(NullAudioDevice, RendersExactlyTheFramesOfTheRealTimePassed) {
  const struct {
    double dt;
    int frames;
  } cases[] = {{1.0 / 60, 120}, {0.013, 77}, {0.1, 10}};
  for (const auto& c : cases) {
    Stage s;
    for (int i = 0; i < c.frames; ++i) s.world.Frame(c.dt);
    // The whole span is rounded down once. A device that dropped a fraction of a sample in every
    // frame would fall behind whenever dt times the rate is not whole.
    EXPECT_EQ(s.device.framesRendered(), static_cast<uint64_t>(std::floor(c.dt * c.frames * engine::kAudioRate + 1e-6)))
        << c.dt;
  }
}

TEST(AudioSystem, KeepsARecordOfWhatStartedAndForgetsTheOldestPastItsWindow) {
  Stage s;
  auto blip = Tone("blip", 0.01f);
  const size_t n = engine::AudioSystem::kKeptStarts + 5;
  // No frame runs in this test, so the record must be made by the call itself and not by the
  // rendering.
  for (size_t i = 0; i < n; ++i) s.source.PlayOneShot(blip);
  const engine::AudioSystem& audio = s.world.Get<engine::AudioSystem>();
  EXPECT_EQ(audio.startCount(), n);
  // Starts keep their absolute number: with five more than the window holds, 0 to 4 are forgotten
  // and 5 is the oldest left.
  EXPECT_EQ(audio.StartAt(4), nullptr);
  ASSERT_NE(audio.StartAt(5), nullptr);
  EXPECT_EQ(audio.StartAt(n - 1)->clip->name(), "blip");
  EXPECT_TRUE(audio.StartAt(n - 1)->oneShot);
  EXPECT_EQ(audio.StartAt(n), nullptr);
}
