// The menu's own operations in the whole scene: the play control, which shows the tutorial once,
// then starts a run and hands the menu over, once; and the sound switches, whose faces show the
// stored volumes and swap as they are pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "game/GameScene.h"
#include "support/PlayedSounds.h"
#include "support/TestWorld.h"
#include "ui/PlayControl.h"
#include "ui/SettingAudio.h"

namespace {

bool Shown(engine::World& world, const char* name) {
  engine::GameObject* o = world.Find(name);
  return o && o->activeInHierarchy();
}

// The scene once its menu shows.
struct Menu : GameScene {
  Menu() { Run(1); }
  PlayControl& play() { return *GUIMannager::Instance().btnPlay->gameObject().GetComponent<PlayControl>(); }
  SettingAudio& switches() { return *world.FindObjectOfType<SettingAudio>(); }
  long Plays() {
    const auto sounds = PlayedSounds(world);
    return std::count(sounds.begin(), sounds.end(), std::string("play"));
  }
};

TEST(PlayControl, TheFirstPlayShowsTheTutorialAndTheNextStartsOneRun) {
  Menu m;
  ASSERT_TRUE(Shown(m.world, "pl_menu"));
  m.play().Play();  // the very first: the tutorial, and the menu stays
  m.Run(1);
  EXPECT_TRUE(Shown(m.world, "pl_tutor"));
  EXPECT_TRUE(Shown(m.world, "pl_menu"));
  EXPECT_FALSE(m.game->IsInvoking("SpawnBoss"));
  GUIMannager::Instance().pl_tutor->SetActive(false);

  m.play().Play();
  m.Run(0.3);
  m.play().Play();  // a second tap while the boss is due starts nothing more
  EXPECT_EQ(m.Plays(), 2);
  EXPECT_TRUE(m.game->IsInvoking("SpawnBoss"));
  m.Run(0.4);  // the menu's 0.6 s exit is over: the HUD has it
  EXPECT_FALSE(Shown(m.world, "pl_menu"));
  EXPECT_TRUE(Shown(m.world, "pl_game"));
}

TEST(SettingAudio, EachFaceSetsItsVolumeAndShowsTheOtherFace) {
  struct Case {
    const char* name;
    void (SettingAudio::*press)();
    const char* key;
    float volume;
    const char* shown;
    const char* hidden;
  } cases[] = {
      {"sound off", &SettingAudio::SfxOff, "SFX Volume", 0, "btn_som_off", "btn_som_on"},
      {"sound on", &SettingAudio::SfxOn, "SFX Volume", 1, "btn_som_on", "btn_som_off"},
      {"music off", &SettingAudio::MusicOff, "Music Volume", 0, "btn_musica_off", "btn_musica_on"},
      {"music on", &SettingAudio::MusicOn, "Music Volume", 0.7f, "btn_musica_on", "btn_musica_off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu m;
    SettingAudio& switches = m.switches();
    (switches.*c.press)();
    EXPECT_FLOAT_EQ(m.world.settings().GetFloat(c.key, -1), c.volume);
    EXPECT_TRUE(Shown(m.world, c.shown));
    EXPECT_FALSE(Shown(m.world, c.hidden));
    // and the sources follow at once: the music under its ceiling
    AudioManager& audio = *AudioManager::main;
    const engine::AudioSource& source = std::string(c.key) == "SFX Volume" ? *audio.sfx : *audio.music;
    const float scale = std::string(c.key) == "SFX Volume" ? 1 : audio.music_volume_max;
    EXPECT_FLOAT_EQ(source.volume(), c.volume * scale);
  }
}

// The faces are set from the volumes stored when the switches first show, and only then.
TEST(SettingAudio, TheFacesShowTheStoredVolumesAtTheFirstShowingOnly) {
  struct Case {
    float sfx, music;
  } cases[] = {{1, 0.7f}, {0, 0.7f}, {1, 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("sfx " + std::to_string(c.sfx) + ", music " + std::to_string(c.music));
    engine::World world(QuietWorld());
    world.settings().SetFloat("SFX Volume", c.sfx);
    world.settings().SetFloat("Music Volume", c.music);
    engine::GameObject& panel = world.CreateObject("switches");
    panel.SetActive(false);
    auto& switches = panel.AddComponent<SettingAudio>();
    switches.btn_som_on = world.CreateObject("btn_som_on", &panel);
    switches.btn_som_off = world.CreateObject("btn_som_off", &panel);
    switches.btn_musica_on = world.CreateObject("btn_musica_on", &panel);
    switches.btn_musica_off = world.CreateObject("btn_musica_off", &panel);
    panel.SetActive(true);
    world.Frame(1.0 / 60);
    EXPECT_EQ(Shown(world, "btn_som_on"), c.sfx != 0);
    EXPECT_EQ(Shown(world, "btn_som_off"), c.sfx == 0);
    EXPECT_EQ(Shown(world, "btn_musica_on"), c.music != 0);
    EXPECT_EQ(Shown(world, "btn_musica_off"), c.music == 0);
    // a later change of the stored volume moves no face, shown again or not
    world.settings().SetFloat("SFX Volume", c.sfx == 0 ? 1.0f : 0.0f);
    panel.SetActive(false);
    panel.SetActive(true);
    world.Frame(1.0 / 60);
    EXPECT_EQ(Shown(world, "btn_som_on"), c.sfx != 0);
  }
}

}  // namespace
