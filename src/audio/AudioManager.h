#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/EffectStreak.h"
#include "audio/MusicLevel.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The game's music and sound effects, asked for by name. Music changes fade out and in on real
// time, effects play over one another with a guard that drops a repeat of the same effect within
// a clearing interval, the music's pitch rises during a boost, and the two volumes are stored.
// Its object carries two audio sources: the first plays the music, the second the effects.
class AudioManager : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  struct MusicTrack {
    std::string name;
    Clip track;
  };
  struct Sound {
    std::string name;
    std::vector<Clip> clips;  // variants; one is chosen at random each time
    // played again within streakGap seconds of real time, the effect climbs these steps (in
    // semitones, the first its own pitch); none: it always plays at its own pitch
    std::vector<float> streak = {};
    float streakGap = 0;
  };

  // the single instance, set by the first one created
  static inline engine::Ref<AudioManager> main;

  float music_volume_max = 0.7f;       // designer-set: ceiling applied to the music volume
  engine::AudioSource* music = nullptr;  // the first source on the object
  engine::AudioSource* sfx = nullptr;    // the second
  std::vector<MusicTrack> tracks;      // designer-set
  std::vector<Sound> sounds;           // designer-set

  // names of the effects started since the buffer was last cleared
  static inline std::vector<std::string> mixBuffer;
  static inline float mixBufferClearDelay = 0.05f;  // seconds of real time between clearings

  bool mute = false;
  std::string currentTrack;

  // Clips still being made as the manager wakes: clipsReady says whether they are done (and may
  // make a piece of them, once a frame), takeClips adds them to the lists, waiting for them. The
  // manager takes them once they are done, or the first time it has a sound or a track to play,
  // so every call is answered in its order, by the same clips.
  std::function<bool()> clipsReady;
  std::function<void(AudioManager&)> takeClips;
  // Takes the clips still being made now, waiting for them.
  void AwaitClips();

  // "Music Volume", 0.7 while absent; writing stores it
  float musicVolume() const;
  void musicVolume(float value);
  // "SFX Volume", 1 while absent; writing stores it
  float sfxVolume() const;
  void sfxVolume(float value);

  void PlayMusic(std::string_view trackName);
  void Shot(std::string_view clip);
  void MuteButton();
  // Fades the music out and forgets its track, so that no unmute brings it back.
  void StopMusic();
  void ChangeMusicVolume(float v);
  void ChangeSFXVolume(float v);
  void PitchSpeed();

  void Awake() override;

 private:
  const Sound* GetSoundByName(std::string_view name) const;
  engine::Routine MixBufferRoutine();
  engine::Routine CrossFade(Clip to);
  engine::Routine MusicLevelRoutine();
  void SetMusicLevel(float volume);

  // the variants are drawn from dice of their own, so a sound never changes what the game draws
  engine::Random variantDice{0x5EED};
  // the fades' volumes reach the music source through this, without steps
  MusicLevel level;
  // each sound's streak, by its place in sounds
  std::vector<EffectStreak> streaks;
};
