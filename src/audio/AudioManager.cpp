#include "audio/AudioManager.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "track/Ultilitario.h"

namespace {
constexpr const char* kMusicVolume = "Music Volume";
constexpr const char* kSfxVolume = "SFX Volume";
constexpr const char* kMute = "Mute";
// the fading factor's top: a fade runs over 0.3 s and never goes above 30 % before the jump
constexpr float kFadeTop = 0.3f;
}  // namespace

float AudioManager::musicVolume() const {
  const engine::StoredSettings& s = world().settings();
  return s.HasKey(kMusicVolume) ? s.GetFloat(kMusicVolume) : 0.7f;
}
void AudioManager::musicVolume(float value) { world().settings().SetFloat(kMusicVolume, value); }

float AudioManager::sfxVolume() const {
  const engine::StoredSettings& s = world().settings();
  return s.HasKey(kSfxVolume) ? s.GetFloat(kSfxVolume) : 1.0f;
}
void AudioManager::sfxVolume(float value) { world().settings().SetFloat(kSfxVolume, value); }

void AudioManager::Awake() {
  if (main) {
    world().Destroy(gameObject());
    return;
  }
  main = this;
  gameObject().DontDestroyOnLoad();
  // the guard's names from another world mean nothing here
  mixBuffer.clear();
  mixBuffer.reserve(32);

  std::vector<engine::AudioSource*> found;
  for (const auto& c : gameObject().Components())
    if (auto* s = dynamic_cast<engine::AudioSource*>(c.get())) found.push_back(s);
  music = found.size() > 0 ? found[0] : nullptr;
  sfx = found.size() > 1 ? found[1] : nullptr;

  // writing what is read stores the defaults on a first launch
  sfxVolume(sfxVolume());
  musicVolume(musicVolume());
  ChangeMusicVolume(musicVolume());
  ChangeSFXVolume(sfxVolume());
  StartRoutine(MixBufferRoutine());
  StartRoutine(MusicLevelRoutine());
  streaks.resize(sounds.size());
  // The toggle's pairs (a pause and its resume, a game over and its way out) each start from
  // sounding music: a "Mute" of 1 kept from an earlier session would turn every pair round, a
  // silent run and music only on the game-over panel. It is read as what the player can see
  // and change, the music switch turned off, and handed over to it.
  mute = false;
  if (world().settings().GetInt(kMute) == 1) ChangeMusicVolume(0);
  if (world().settings().HasKey(kMute)) world().settings().DeleteKey(kMute);
}

void AudioManager::StopMusic() {
  currentTrack.clear();
  StartRoutine(CrossFade(nullptr));
}

const AudioManager::Sound* AudioManager::GetSoundByName(std::string_view name) const {
  for (const Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

void AudioManager::AwaitClips() {
  if (!takeClips) return;
  const std::function<void(AudioManager&)> take = std::move(takeClips);
  takeClips = nullptr;
  clipsReady = nullptr;
  take(*this);
  streaks.resize(sounds.size());
}

void AudioManager::PlayMusic(std::string_view trackName) {
  AwaitClips();
  if (!trackName.empty()) currentTrack = trackName;
  Clip target;
  for (const MusicTrack& t : tracks)
    if (t.name == trackName) target = t.track;
  // a fade still running from an earlier call goes on alongside this one
  StartRoutine(CrossFade(std::move(target)));
}

engine::Routine AudioManager::CrossFade(Clip to) {
  engine::Clock& clock = world().clock();
  if (!music) co_return;
  float d = kFadeTop;
  if (music->clip()) {
    while (d > 0) {
      // a source that was stopped (a track asked for while muted) has nothing to fade, and stays silent
      SetMusicLevel(music->clipPlaying() ? musicVolume() * d * music_volume_max : 0.0f);
      d -= clock.unscaledDeltaTime();
      co_await engine::NextFrame{};
    }
    // the old track is let go of only once the level has come down to near silence
    while (music->clipPlaying() && music->lastFrameVolume() > MusicLevel::kFloor) {
      SetMusicLevel(0);
      co_await engine::NextFrame{};
    }
  }
  music->SetClip(to);
  if (!to || mute) {
    music->Stop();
    level.Rest();
    co_return;
  }
  d = 0;
  if (!music->isPlaying()) {
    level.Jump(*music, 0);  // a track starts from silence
    music->Play();
  }
  while (d < kFadeTop) {
    SetMusicLevel(d * musicVolume() * music_volume_max);
    d += clock.unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  // the rise to full comes over the next few frames
  SetMusicLevel(musicVolume() * music_volume_max);
}

void AudioManager::SetMusicLevel(float volume) { level.Set(*music, volume); }

engine::Routine AudioManager::MusicLevelRoutine() {
  for (;;) {
    co_await engine::NextFrame{};
    if (clipsReady && clipsReady()) AwaitClips();
    if (music) level.Follow(*music);
  }
}

void AudioManager::Shot(std::string_view clip) {
  AudioManager* self = main.Get();
  if (!self) return;
  self->AwaitClips();
  const Sound* sound = self->GetSoundByName(clip);
  if (!sound || sound->clips.empty()) return;
  for (const std::string& played : mixBuffer)
    if (played == clip) return;
  mixBuffer.emplace_back(clip);
  const auto chosen = Ultilitario::GetRandom(sound->clips, self->variantDice);
  float pitch = 1;
  if (!sound->streak.empty()) {
    const size_t index = static_cast<size_t>(sound - self->sounds.data());
    if (index >= self->streaks.size()) self->streaks.resize(self->sounds.size());
    pitch = self->streaks[index].Next(self->world().clock().unscaledTime(), sound->streak, sound->streakGap);
  }
  if (chosen && self->sfx) self->sfx->PlayOneShot(*chosen, 1, pitch);
}

engine::Routine AudioManager::MixBufferRoutine() {
  engine::Clock& clock = world().clock();
  float t = 0;
  for (;;) {
    // Time counts from the last clearing, not from each effect: with frames of 0.02 s and a delay
    // of 0.05, t reaches 0.06 and the buffer empties every third frame, so a repeat may pass after
    // a single frame.
    t += clock.unscaledDeltaTime();
    co_await engine::NextFrame{};
    if (t >= mixBufferClearDelay) {
      mixBuffer.clear();
      t = 0;
    }
  }
}

void AudioManager::MuteButton() {
  const bool wasMuted = mute;
  // Flipped before PlayMusic, because CrossFade reads it to choose between stopping and playing
  // the new clip.
  mute = !mute;
  // the empty name matches no track: the music fades out and currentTrack keeps the name
  if (wasMuted) PlayMusic(currentTrack);
  else PlayMusic("");
}

void AudioManager::ChangeMusicVolume(float v) {
  musicVolume(v);
  if (music) level.Jump(*music, musicVolume() * music_volume_max);
}

void AudioManager::ChangeSFXVolume(float v) {
  sfxVolume(v);
  if (sfx) sfx->SetVolume(sfxVolume());
}

void AudioManager::PitchSpeed() {
  if (!music) return;
  // Any pitch other than exactly 1 goes back to 1.
  music->SetPitch(music->pitch() == 1.0f ? 1.1f : 1.0f);
}
