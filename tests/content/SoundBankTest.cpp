#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/SoundNames.h"
#include "content/MusicComposer.h"
#include "content/SceneParts.h"
#include "content/SoundBank.h"
#include "enemies/Enemy.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace {

// Takes the largest absolute sample, so negative swings count as much as positive ones. A clip
// with no samples gives 0, which fails the lower bound set for effects.
float Peak(const engine::AudioClip& c) {
  float p = 0;
  for (size_t i = 0; i < c.pcmVector().size(); ++i) p = std::max(p, std::fabs(c.Sample(i)));
  return p;
}

}  // namespace

// The game's own list of what it plays has clips for every name, in a world as the scene
// builds it.
TEST(SoundBank, EveryNameTheGamePlaysHasItsOwnClipsAndTheFrequentOnesHaveVariants) {
  engine::World world(QuietWorld());
  content::AddAudioContent(world);
  AudioManager& audio = *AudioManager::main.Get();
  audio.AwaitClips();
  for (const std::string_view name : sound_names::kEffects) {
    const auto sound = std::find_if(audio.sounds.begin(), audio.sounds.end(), [&](const auto& s) { return s.name == name; });
    ASSERT_NE(sound, audio.sounds.end()) << name;
    ASSERT_FALSE(sound->clips.empty()) << name;
    const bool frequent = name == "coin" || name == "jump" || name == "move" || name == "hit";
    EXPECT_GE(sound->clips.size(), frequent ? 2u : 1u) << name;
    for (size_t i = 1; i < sound->clips.size(); ++i)
      EXPECT_NE(sound->clips[i]->pcmVector(), sound->clips[0]->pcmVector()) << name << " variant " << i;
  }
  for (const std::string_view track : sound_names::kMusic)
    EXPECT_TRUE(std::any_of(audio.tracks.begin(), audio.tracks.end(),
                            [&](const auto& t) { return t.name == track && t.track; }))
        << track;
}

// Every name the code asks for is on that list: the literals its callers pass (to Shot and the
// runner's and the boss's own helpers, a pickup's row, an enemy's attack), read from the source,
// and the names the enemies' templates carry. A new Shot("x") cannot go unheard.
TEST(SoundBank, EveryNameTheCodeAsksForIsOnTheGamesList) {
  const std::set<std::string> effects(std::begin(sound_names::kEffects), std::end(sound_names::kEffects));
  const std::set<std::string> music(std::begin(sound_names::kMusic), std::end(sound_names::kMusic));
  const char* dir = std::getenv("BRIMVAULT_SOURCE_DIR");
  const std::filesystem::path root =
      dir ? std::filesystem::path(dir) : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  ASSERT_TRUE(std::filesystem::is_directory(root / "src")) << root;
  const std::regex effect(R"re(\b(?:Shot|Play|Sound)\("([^"]*)"|Pickup\(\{"[^"]*", "([^"]*)"|effectAttack = "([^"]*)")re");
  const std::regex track(R"re(\bPlayMusic\("([^"]*)")re");
  int found = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string code = text.str();
    for (std::sregex_iterator m(code.begin(), code.end(), effect), end; m != end; ++m) {
      const std::string name = (*m)[1].matched ? (*m)[1].str() : (*m)[2].matched ? (*m)[2].str() : (*m)[3].str();
      ++found;
      EXPECT_TRUE(effects.count(name)) << "\"" << name << "\" in " << entry.path().filename().string();
    }
    for (std::sregex_iterator m(code.begin(), code.end(), track), end; m != end; ++m) {
      const std::string name = (*m)[1].str();
      ++found;
      // the empty name stops the music; the run's tracks are asked for by their common start
      const bool runTrack = name == "playing_" && music.count("playing_1") && music.count("playing_3");
      EXPECT_TRUE(name.empty() || runTrack || music.count(name)) << "\"" << name << "\" in " << entry.path().filename().string();
    }
  }
  EXPECT_GT(found, 0) << "the search no longer finds the game's sound calls";

  engine::World world(QuietWorld());
  content::AddEnemyContent(world);
  for (const char* t : {"EnemySwing", "EnemyShooter", "EnemyShooterBoss"}) {
    engine::GameObject& copy = world.Instantiate(*world.templates().Find(t));
    std::vector<Enemy*> enemies;
    copy.GetComponentsInChildren(enemies, true);
    ASSERT_FALSE(enemies.empty()) << t;
    for (const Enemy* e : enemies) EXPECT_TRUE(effects.count(e->effectAttack)) << t << ": " << e->effectAttack;
  }
}

TEST(SoundBank, EveryEffectIsAudibleUnderFullScaleAndStartsAndEndsOnSilence) {
  for (const auto& effect : content::SoundBank::Get().effects)
    for (const auto& clip : effect.variants) {
      SCOPED_TRACE(effect.name);
      const auto& s = clip->pcmVector();
      EXPECT_EQ(clip->channels(), 1);
      EXPECT_GT(Peak(*clip), 0.2f);
      EXPECT_LE(Peak(*clip), 0.8f);
      EXPECT_LT(clip->seconds(), 2.0);
      // A clip that began or ended away from zero would jump there from silence, which is heard as
      // a click.
      EXPECT_EQ(s.front(), 0);
      EXPECT_EQ(s.back(), 0);
    }
}

// A track is a loop: its end runs into its start as smoothly as any two neighbouring frames,
// and it is at least 30 s long with no shorter stretch repeating the whole.
TEST(SoundBank, EveryTrackLoopsSeamlesslyForAtLeastThirtySecondsBeforeRepeating) {
  const auto& styles = content::MusicComposer::Tracks();
  for (const auto& track : content::SoundBank::Get().tracks) {
    SCOPED_TRACE(track.name);
    const engine::AudioClip& c = *track.clip;
    ASSERT_EQ(c.channels(), 2);
    EXPECT_GE(c.seconds(), 30.0);
    EXPECT_LE(Peak(c), 0.8f);
    const std::vector<float> s = c.Samples();
    const size_t frames = c.frames();
    // the seam against the track's own typical step between frames
    double typical = 0;
    // The two channels are interleaved, so frame i sits at 2 * i and 2 * i + 1. The mean step is
    // taken on the first channel and serves as the measure for both.
    for (size_t i = 1; i < frames; ++i) typical += std::fabs(s[2 * i] - s[2 * i - 2]);
    typical /= static_cast<double>(frames - 1);
    // The jump from the last frame back to the first must stay under six mean steps: with a mean
    // of 0.01, under 0.06.
    for (int ch = 0; ch < 2; ++ch)
      EXPECT_LT(std::fabs(s[static_cast<size_t>(ch)] - s[2 * (frames - 1) + static_cast<size_t>(ch)]), 6 * typical);
    // every shift by whole bars up to the end gives a different track
    const auto style = std::find_if(styles.begin(), styles.end(), [&](const auto& st) { return track.name == st.name; });
    ASSERT_NE(style, styles.end());
    const size_t bar = frames / static_cast<size_t>(style->bars);
    // Shifts 0 and style->bars are left out, since both would compare the track with itself.
    for (int shift = 1; shift < style->bars; ++shift) {
      double difference = 0;
      // The index wraps, so the shifted copy runs on from the end into the start. If 16 bars were
      // 8 bars played twice, shift 8 would add up to about 0 and fail. Every seventh frame is
      // enough to tell.
      for (size_t i = 0; i < frames; i += 7) difference += std::fabs(s[2 * i] - s[2 * ((i + shift * bar) % frames)]);
      EXPECT_GT(difference, 1.0) << "repeats after " << shift << " bars";
    }
  }
}
