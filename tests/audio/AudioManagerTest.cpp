#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/AudioOnEnabled.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/PlayedSounds.h"
#include "support/TestWorld.h"

namespace {

std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float seconds, int channels = 1) {
  return std::make_shared<engine::AudioClip>(
      name, channels, std::vector<float>(static_cast<size_t>(seconds * engine::kAudioRate) * channels, 0.1f));
}

// frames of 1/16 s: fades and the guard's windows land on exact binary fractions
constexpr double kDt = 0.0625;

// An audio manager on its object with its two sources, two tracks and a few effects, built the
// way the scene builds it: switched off until its lists are in place.
struct Audio {
  engine::World world;
  AudioManager* audio = nullptr;

  explicit Audio(int storedMute = -1) : world(QuietWorld()) {
    if (storedMute >= 0) world.settings().SetInt("Mute", storedMute);
    engine::GameObject& holder = world.CreateObject("AudioManager");
    holder.SetActive(false);
    holder.AddComponent<engine::AudioSource>().loop = true;
    holder.AddComponent<engine::AudioSource>();
    audio = &holder.AddComponent<AudioManager>();
    audio->tracks = {{"menu", Clip("menu", 4, 2)}, {"playing_1", Clip("playing_1", 4, 2)}};
    audio->sounds = {{"coin", {Clip("coin", 0.2f), Clip("coin", 0.25f)}}, {"diamont", {Clip("diamont", 0.3f)}}, {"empty", {}}};
    holder.SetActive(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kDt);
  }
  engine::AudioSource& music() { return *audio->music; }
  size_t Shots(const std::string& name) {
    size_t n = 0;
    for (const std::string& s : PlayedSounds(world)) n += s == name;
    return n;
  }
  // the music source's volume after each of n frames
  std::vector<float> Volumes(int n) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) {
      world.Frame(kDt);
      v.push_back(music().volume());
    }
    return v;
  }
};

constexpr float kFull = 0.7f * 0.7f;  // the stored default under the default ceiling

}  // namespace

TEST(AudioManager, AFirstLaunchStoresTheDefaultVolumesAndGivesTheMusicSourceTheirProduct) {
  Audio a;
  EXPECT_EQ(AudioManager::main.Get(), a.audio);
  EXPECT_FLOAT_EQ(a.world.settings().GetFloat("Music Volume"), 0.7f);
  EXPECT_FLOAT_EQ(a.world.settings().GetFloat("SFX Volume"), 1.0f);
  EXPECT_FLOAT_EQ(a.music().volume(), kFull);
  EXPECT_FLOAT_EQ(a.audio->sfx->volume(), 1.0f);
  EXPECT_FALSE(a.audio->mute);
  EXPECT_FALSE(a.world.settings().HasKey("Mute"));  // read, never written
}

TEST(AudioManager, TheRepeatGuardDropsTheSameEffectWithinItsWindowButNeverAnother) {
  Audio a;
  a.Frames(1);
  AudioManager::main->Shot("coin");
  AudioManager::main->Shot("coin");
  AudioManager::main->Shot("diamont");
  EXPECT_EQ(a.Shots("coin"), 1u);
  EXPECT_EQ(a.Shots("diamont"), 1u);
  a.Frames(2);  // 0.125 s of real time later, even with the game paused
  a.world.clock().timeScale = 0;
  AudioManager::main->Shot("coin");
  EXPECT_EQ(a.Shots("coin"), 2u);
  // names with no entry, or an entry with no clips, play nothing and block nothing
  AudioManager::main->Shot("nothing");
  AudioManager::main->Shot("empty");
  AudioManager::main->Shot("Coin");
  EXPECT_EQ(PlayedSounds(a.world).size(), 3u);
}

TEST(AudioManager, TheFirstMusicSkipsTheFadeOutAndRisesFromSilenceThenJumpsToFull) {
  Audio a;
  a.Frames(1);
  a.world.clock().timeScale = 0;  // fades run on real time
  a.audio->PlayMusic("menu");
  ASSERT_NE(a.music().clip(), nullptr);  // no clip yet: the new one goes on at once
  EXPECT_EQ(a.music().clip()->name(), "menu");
  EXPECT_TRUE(a.music().isPlaying());
  EXPECT_FLOAT_EQ(a.music().volume(), 0);
  const std::vector<float> v = a.Volumes(6);
  const std::vector<float> expected = {0.0625f * kFull, 0.125f * kFull, 0.1875f * kFull, 0.25f * kFull, kFull, kFull};
  for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], expected[i], 1e-6) << "frame " << i;
  EXPECT_EQ(PlayedMusic(a.world), (std::vector<std::string>{"menu"}));
}

TEST(AudioManager, ASwitchDropsTo30PercentFallsToSilenceThenTheNewTrackRisesAndJumps) {
  Audio a;
  a.Frames(1);
  a.audio->PlayMusic("menu");
  a.Frames(8);
  a.audio->PlayMusic("playing_1");
  EXPECT_NEAR(a.music().volume(), 0.3f * kFull, 1e-6);  // at once
  EXPECT_EQ(a.music().clip()->name(), "menu");
  // d: 0.3 falls by 1/16 a frame to below 0 (5 frames), then rises from 0 (5 frames)
  const std::vector<float> v = a.Volumes(11);
  const float down[] = {0.2375f, 0.175f, 0.1125f, 0.05f};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], down[i] * kFull, 1e-6) << "frame " << i;
  EXPECT_NEAR(v[4], 0.0f, 1e-6);  // the new track starts from silence
  EXPECT_EQ(a.music().clip()->name(), "playing_1");
  for (int i = 5; i < 9; ++i) EXPECT_NEAR(v[i], 0.0625f * (i - 4) * kFull, 1e-6) << "frame " << i;
  EXPECT_NEAR(v[9], kFull, 1e-6);
  EXPECT_EQ(PlayedMusic(a.world), (std::vector<std::string>{"menu", "playing_1"}));
  EXPECT_EQ(a.audio->currentTrack, "playing_1");
}

TEST(AudioManager, MuteTwiceFadesOutAndStopsThenBringsTheLastTrackBackWithAFadeIn) {
  Audio a;
  a.Frames(1);
  a.audio->PlayMusic("playing_1");
  a.Frames(8);
  a.audio->MuteButton();
  EXPECT_TRUE(a.audio->mute);
  a.Frames(8);
  EXPECT_FALSE(a.music().isPlaying());
  EXPECT_EQ(a.music().clip(), nullptr);
  EXPECT_EQ(a.audio->currentTrack, "playing_1");
  a.audio->MuteButton();
  EXPECT_FALSE(a.audio->mute);
  EXPECT_EQ(a.music().clip()->name(), "playing_1");  // nothing to fade out first
  EXPECT_FLOAT_EQ(a.music().volume(), 0);
  a.Frames(8);
  EXPECT_TRUE(a.music().isPlaying());
  EXPECT_FLOAT_EQ(a.music().volume(), kFull);
  EXPECT_FALSE(a.world.settings().HasKey("Mute"));
  EXPECT_EQ(PlayedMusic(a.world), (std::vector<std::string>{"playing_1", "playing_1"}));
}

// A stored "Mute" of 1 would start the toggle turned round, so that every pause and game over
// pair brought the music back where it should go: it is read as the music switch turned off,
// handed over to "Music Volume", and the toggle starts from sounding music.
TEST(AudioManager, AStoredMuteIsTheMusicSwitchTurnedOffAndThePairsStillPair) {
  const struct {
    int stored;  // -1: absent
    float volume;
  } cases[] = {{-1, 0.7f}, {0, 0.7f}, {1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("stored Mute " + std::to_string(c.stored));
    Audio a(c.stored);
    EXPECT_FALSE(a.audio->mute);
    EXPECT_FLOAT_EQ(a.audio->musicVolume(), c.volume);
    EXPECT_FALSE(a.world.settings().HasKey("Mute"));  // read once, then the switch's
    a.Frames(1);
    a.audio->PlayMusic("menu");
    a.Frames(8);
    EXPECT_TRUE(a.music().isPlaying());
    EXPECT_FLOAT_EQ(a.music().volume(), c.volume * 0.7f);
    a.audio->MuteButton();  // a pause: silent
    a.Frames(8);
    EXPECT_FALSE(a.music().isPlaying());
    a.audio->MuteButton();  // its resume: the track again
    a.Frames(8);
    EXPECT_TRUE(a.music().isPlaying());
    a.audio->Shot("coin");
    EXPECT_EQ(a.Shots("coin"), 1u);
  }
}

// Stopped, the music forgets its track: the unmute that pairs a mute made before brings
// nothing back, and the next track plays as the first would.
TEST(AudioManager, StoppedMusicIsNotBroughtBackByAnUnmute) {
  Audio a;
  a.Frames(1);
  a.audio->PlayMusic("playing_1");
  a.Frames(8);
  a.audio->MuteButton();
  a.audio->StopMusic();
  a.Frames(8);
  a.audio->MuteButton();
  a.Frames(8);
  EXPECT_FALSE(a.music().isPlaying());
  EXPECT_EQ(a.audio->currentTrack, "");
  a.audio->PlayMusic("menu");
  a.Frames(8);
  EXPECT_TRUE(a.music().isPlaying());
  EXPECT_EQ(a.audio->currentTrack, "menu");
}

TEST(AudioManager, AnUnknownTrackFadesTheMusicOutAndStopsIt) {
  Audio a;
  a.Frames(1);
  a.audio->PlayMusic("menu");
  a.Frames(8);
  a.audio->PlayMusic("playing_9");
  a.Frames(8);
  EXPECT_FALSE(a.music().isPlaying());
  EXPECT_EQ(a.music().clip(), nullptr);
  EXPECT_EQ(a.audio->currentTrack, "playing_9");
}

TEST(AudioManager, PitchSpeedTogglesBetweenOneAndTheBoostsPitch) {
  const struct {
    float from, to;
  } cases[] = {{1.0f, 1.1f}, {1.1f, 1.0f}, {0.7f, 1.0f}};
  for (const auto& c : cases) {
    Audio a;
    a.music().SetPitch(c.from);
    a.audio->PitchSpeed();
    EXPECT_FLOAT_EQ(a.music().pitch(), c.to) << c.from;
  }
}

TEST(AudioManager, ChangingAVolumeStoresItAndAppliesItAtOnce) {
  Audio a;
  a.Frames(1);
  a.audio->PlayMusic("menu");
  a.Frames(8);
  a.audio->ChangeMusicVolume(0);
  EXPECT_FLOAT_EQ(a.music().volume(), 0);
  EXPECT_FLOAT_EQ(a.audio->musicVolume(), 0);
  EXPECT_TRUE(a.world.settings().HasKey("Music Volume"));
  a.audio->ChangeSFXVolume(0.25f);
  EXPECT_FLOAT_EQ(a.audio->sfx->volume(), 0.25f);
  EXPECT_FLOAT_EQ(a.world.settings().GetFloat("SFX Volume"), 0.25f);
  // the stored values are what the next launch starts from
  a.audio->ChangeMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(a.music().volume(), 0.5f * 0.7f);
}

TEST(AudioManager, ASecondManagerRemovesItselfAndTheCompanionStartsItsTrackWhenShown) {
  Audio a;
  engine::GameObject& second = a.world.CreateObject("AnotherAudioManager");
  second.AddComponent<AudioManager>();
  EXPECT_EQ(AudioManager::main.Get(), a.audio);
  EXPECT_TRUE(second.destroyed());

  engine::GameObject& holder = a.world.CreateObject("MenuMusic");
  holder.SetActive(false);
  holder.AddComponent<AudioOnEnabled>().clip = "menu";
  a.Frames(1);
  EXPECT_EQ(a.audio->currentTrack, "");
  holder.SetActive(true);
  a.Frames(1);
  EXPECT_EQ(a.audio->currentTrack, "menu");
  EXPECT_EQ(a.music().clip()->name(), "menu");
}
