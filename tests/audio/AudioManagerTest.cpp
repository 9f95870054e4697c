#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/AudioOnEnabled.h"
#include "audio/MusicLevel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/PlayedSounds.h"
#include "support/TestWorld.h"

namespace {

// The frame count is cut to a whole number before it is multiplied by the channels, so each
// channel gets the same number of samples.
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

  // A negative storedMute leaves the key unset, as on a first launch; 0 or 1 is stored before the
  // manager is switched on, so it is there to be read at the start.
  explicit Audio(int storedMute = -1) : world(QuietWorld()) {
    if (storedMute >= 0) world.settings().SetInt("Mute", storedMute);
    engine::GameObject& holder = world.CreateObject("AudioManager");
    holder.SetActive(false);
    holder.AddComponent<engine::AudioSource>().loop = true;
    holder.AddComponent<engine::AudioSource>();
    audio = &holder.AddComponent<AudioManager>();
    audio->tracks = {{"menu", Clip("menu", 4, 2)}, {"playing_1", Clip("playing_1", 4, 2)}};
    // The two coin clips share one name, so Shots counts a coin whichever clip was picked; the
    // empty entry is there for the case of a known name with nothing to play.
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
  // The stored 0.7 times the 0.7 ceiling gives 0.49.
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
  // Two coins and one diamont; the capitalised Coin adds nothing, so names are matched by case.
  EXPECT_EQ(PlayedSounds(a.world).size(), 3u);
}

// The music source's volume frame by frame through a fade: how far it moves in one frame, in
// dB, counting only frames where it stands above the level too quiet to matter (silence is
// -inf dB, so a drop to it from above counts as a step too).
double LargestStepDb(const std::vector<float>& v) {
  double largest = 0;
  for (size_t i = 1; i < v.size(); ++i) {
    if (std::max(v[i - 1], v[i]) <= MusicLevel::kFloor) continue;
    const double a = std::max(v[i - 1], 1e-9f), b = std::max(v[i], 1e-9f);
    largest = std::max(largest, std::fabs(20 * std::log10(b / a)));
  }
  return largest;
}

// Fades follow their curve on real time without a step a listener hears: the drop as a fade-out
// begins and the rise to full as a fade-in ends are spread over a few frames, a track is let go
// of and the next one started only from near silence, and each lands where and about when its
// curve does (the curve's 0.3 s down, 0.3 s up).
TEST(AudioManager, FadesReachTheirVolumesOnTimeWithoutAStep) {
  enum class Action { kFirst, kSwitch, kMuteTwice, kSwitchMidFade, kContinue };
  const struct {
    const char* name;
    Action action;
    double dt;
  } cases[] = {
      {"first track, 60 fps", Action::kFirst, 1.0 / 60},
      {"first track, 30 fps", Action::kFirst, 1.0 / 30},
      {"switch, 60 fps", Action::kSwitch, 1.0 / 60},
      {"switch, 24 fps", Action::kSwitch, 1.0 / 24},
      {"mute twice, 60 fps", Action::kMuteTwice, 1.0 / 60},
      {"a switch in the middle of a fade-in, 60 fps", Action::kSwitchMidFade, 1.0 / 60},
      // a continue asks for a run track while the music is muted (the track is given to the
      // source, stopped), then restores the music, in the same frame
      {"a track asked for while muted, then the music restored at once, 60 fps", Action::kContinue, 1.0 / 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Audio a;
    auto frame = [&] { a.world.Frame(c.dt); };
    std::vector<float> volumes;
    std::vector<std::string> clips;
    auto record = [&](double seconds) {
      for (double t = 0; t < seconds - 1e-9; t += c.dt) {
        frame();
        volumes.push_back(a.music().volume());
        clips.push_back(a.music().clip() ? a.music().clip()->name() : "");
      }
    };
    record(1.0);  // the source rests at silence before any track
    EXPECT_FLOAT_EQ(a.music().volume(), 0);
    a.audio->PlayMusic("menu");
    EXPECT_TRUE(a.music().isPlaying());
    EXPECT_FLOAT_EQ(a.music().volume(), 0);  // from silence, at once
    const size_t began = volumes.size();
    const size_t few = 5;  // frames a ramp may take past its curve's own time
    const size_t fade = static_cast<size_t>(std::ceil(0.3 / c.dt - 1e-9));
    if (c.action == Action::kFirst) {
      record(1.0);
      EXPECT_LT(volumes[began + fade - 1], kFull);
      EXPECT_FLOAT_EQ(volumes[began + fade + few], kFull);
    } else {
      record(1.0);
      ASSERT_FLOAT_EQ(volumes.back(), kFull);
      const size_t asked = volumes.size();
      if (c.action == Action::kSwitch) a.audio->PlayMusic("playing_1");
      if (c.action == Action::kMuteTwice || c.action == Action::kContinue) a.audio->MuteButton();
      if (c.action == Action::kSwitchMidFade) {
        a.audio->PlayMusic("playing_1");
        record(0.45);  // the new track is rising
        a.audio->PlayMusic("menu");
      }
      const size_t second = volumes.size();
      record(1.2);
      if (c.action == Action::kMuteTwice || c.action == Action::kContinue) {
        EXPECT_FALSE(a.music().isPlaying());
        EXPECT_EQ(a.music().clip(), nullptr);
        EXPECT_FLOAT_EQ(a.music().volume(), 0);
        EXPECT_EQ(a.audio->currentTrack, "menu");  // kept to come back to
        if (c.action == Action::kContinue) a.audio->PlayMusic("menu");
        a.audio->MuteButton();
        EXPECT_FALSE(a.world.settings().HasKey("Mute"));
        record(1.0);
      }
      // the old track goes about when its curve reaches silence, from near silence
      size_t gone = second;
      while (gone < clips.size() && clips[gone] == clips[second - 1]) ++gone;
      ASSERT_LT(gone, clips.size());
      EXPECT_LE(volumes[gone - 1], MusicLevel::kFloor);
      EXPECT_LE(gone - second, fade + few);
      EXPECT_GE(gone - second, fade - 1);
      EXPECT_FLOAT_EQ(volumes.back(), kFull);
      EXPECT_EQ(clips.back(), c.action == Action::kSwitch ? "playing_1" : "menu");
      EXPECT_LT(asked, second + 1);
    }
    EXPECT_LE(LargestStepDb(volumes), 4.0);
    const std::vector<std::vector<std::string>> played = {
        {"menu"}, {"menu", "playing_1"}, {"menu", "menu"}, {"menu", "playing_1", "menu"}, {"menu", "menu"}};
    EXPECT_EQ(PlayedMusic(a.world), played[static_cast<size_t>(c.action)]);
  }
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
    a.Frames(32);  // the fade in and the level's last rise to full
    EXPECT_TRUE(a.music().isPlaying());
    EXPECT_NEAR(a.music().volume(), c.volume * 0.7f, 0.005f);
    a.audio->MuteButton();  // a pause: silent
    a.Frames(32);
    EXPECT_FALSE(a.music().isPlaying());
    a.audio->MuteButton();  // its resume: the track again
    a.Frames(32);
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
  a.Frames(32);
  a.audio->MuteButton();
  a.audio->StopMusic();
  a.Frames(32);
  a.audio->MuteButton();
  a.Frames(32);
  EXPECT_FALSE(a.music().isPlaying());
  EXPECT_EQ(a.audio->currentTrack, "");
  a.audio->PlayMusic("menu");
  a.Frames(32);
  EXPECT_TRUE(a.music().isPlaying());
  EXPECT_EQ(a.audio->currentTrack, "menu");
}

TEST(AudioManager, AnUnknownTrackFadesTheMusicOutAndStopsIt) {
  Audio a;
  a.Frames(1);
  a.audio->PlayMusic("menu");
  a.Frames(8);
  // The fixture lists only menu and playing_1, so this name finds no track.
  a.audio->PlayMusic("playing_9");
  a.Frames(8);
  EXPECT_FALSE(a.music().isPlaying());
  EXPECT_EQ(a.music().clip(), nullptr);
  // The asked-for name is kept even though it has no clip.
  EXPECT_EQ(a.audio->currentTrack, "playing_9");
}

TEST(AudioManager, PitchSpeedTogglesBetweenOneAndTheBoostsPitch) {
  const struct {
    // A pitch of 1 is raised to 1.1, while 1.1 and 0.7 both go back to 1: a pitch that is neither
    // end of the toggle is reset, not boosted.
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
  // musicVolume gives the setting itself, while the source plays the setting times the ceiling; at
  // 0 the two agree.
  EXPECT_FLOAT_EQ(a.audio->musicVolume(), 0);
  EXPECT_TRUE(a.world.settings().HasKey("Music Volume"));
  a.audio->ChangeSFXVolume(0.25f);
  // Effects have no ceiling here: the source gets 0.25 as it was set, where music would be scaled
  // by 0.7.
  EXPECT_FLOAT_EQ(a.audio->sfx->volume(), 0.25f);
  EXPECT_FLOAT_EQ(a.world.settings().GetFloat("SFX Volume"), 0.25f);
  // the stored values are what the next launch starts from
  a.audio->ChangeMusicVolume(0.5f);
  // A setting of 0.5 reaches the source as 0.35, at once and with no fade.
  EXPECT_FLOAT_EQ(a.music().volume(), 0.5f * 0.7f);
}

TEST(AudioManager, ASecondManagerRemovesItselfAndTheCompanionStartsItsTrackWhenShown) {
  Audio a;
  engine::GameObject& second = a.world.CreateObject("AnotherAudioManager");
  // This object is already active, so the second manager starts as it is added and is gone before
  // a frame runs.
  second.AddComponent<AudioManager>();
  EXPECT_EQ(AudioManager::main.Get(), a.audio);
  EXPECT_TRUE(second.destroyed());

  engine::GameObject& holder = a.world.CreateObject("MenuMusic");
  // Switched off before the component is added, so its clip name is in place by the time it is
  // shown.
  holder.SetActive(false);
  holder.AddComponent<AudioOnEnabled>().clip = "menu";
  a.Frames(1);
  // A frame with the holder hidden must not start the track; only showing it does.
  EXPECT_EQ(a.audio->currentTrack, "");
  holder.SetActive(true);
  a.Frames(1);
  EXPECT_EQ(a.audio->currentTrack, "menu");
  EXPECT_EQ(a.music().clip()->name(), "menu");
}

// A row of coins, each within the streak's gap of the last, climbs its steps and holds the top;
// a repeat the guard drops climbs nothing, and a longer gap starts the climb again.
TEST(AudioManager, AStreakOfTheSameEffectRisesByStepsAndStartsAgainAfterAGap) {
  Audio a;
  a.audio->sounds[0].streak = {0, 2, 4};
  a.audio->sounds[0].streakGap = 0.2f;
  const struct {
    int frames;   // frames of 1/16 s before this coin
    int repeats;  // further requests in the same frame, which the guard drops
    float semitones;
  } coins[] = {{1, 0, 0}, {2, 1, 2}, {3, 0, 4}, {1, 0, 4}, {4, 0, 0}, {2, 0, 2}};
  std::vector<float> expected;
  for (const auto& c : coins) {
    a.Frames(c.frames);
    for (int i = 0; i <= c.repeats; ++i) AudioManager::main->Shot("coin");
    AudioManager::main->Shot("diamont");  // another effect keeps its own pitch
    expected.push_back(std::exp2(c.semitones / 12.0f));
    expected.push_back(1.0f);
  }
  std::vector<float> pitches;
  const engine::AudioSystem& system = a.world.Get<engine::AudioSystem>();
  for (uint64_t i = 0; i < system.startCount(); ++i)
    if (const auto* s = system.StartAt(i); s && s->source == a.audio->sfx) pitches.push_back(s->pitch);
  ASSERT_EQ(pitches.size(), expected.size());
  for (size_t i = 0; i < pitches.size(); ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-5) << "start " << i;
}

// Clips still being made when the manager wakes are taken once they are done, or the first time
// a sound or a track is asked for, which waits for them: every call is answered, in its order,
// as if they had been there from the start.
TEST(AudioManager, ClipsStillBeingMadeAreTakenWhenDoneOrWhenFirstNeeded) {
  enum class First { kNothing, kShot, kMusic };
  for (const First first : {First::kNothing, First::kShot, First::kMusic}) {
    SCOPED_TRACE(static_cast<int>(first));
    engine::World world(QuietWorld());
    engine::GameObject& holder = world.CreateObject("AudioManager");
    holder.SetActive(false);
    holder.AddComponent<engine::AudioSource>().loop = true;
    holder.AddComponent<engine::AudioSource>();
    AudioManager& audio = holder.AddComponent<AudioManager>();
    bool done = false;
    int taken = 0;
    audio.clipsReady = [&] { return done; };
    audio.takeClips = [&](AudioManager& m) {
      ++taken;
      m.tracks.push_back({"menu", Clip("menu", 4, 2)});
      m.sounds.push_back({"coin", {Clip("coin", 0.2f)}});
    };
    holder.SetActive(true);
    for (int i = 0; i < 3; ++i) world.Frame(kDt);
    EXPECT_EQ(taken, 0);
    EXPECT_TRUE(audio.sounds.empty());
    if (first == First::kShot) AudioManager::main->Shot("coin");
    if (first == First::kMusic) audio.PlayMusic("menu");
    if (first == First::kNothing) {
      done = true;
      world.Frame(kDt);
    }
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(PlayedSounds(world), first == First::kShot ? std::vector<std::string>{"coin"} : std::vector<std::string>{});
    EXPECT_EQ(PlayedMusic(world), first == First::kMusic ? std::vector<std::string>{"menu"} : std::vector<std::string>{});
    done = true;
    for (int i = 0; i < 3; ++i) world.Frame(kDt);
    AudioManager::main->Shot("coin");
    audio.PlayMusic("menu");
    EXPECT_EQ(taken, 1);  // once
    EXPECT_EQ(audio.sounds.size(), 1u);
  }
}
