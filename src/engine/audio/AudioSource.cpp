/*
 * Turns play, stop, volume and pitch calls on a scene object into commands for the mixer, and
 * keeps its own estimate of what is still sounding. Each voice gets a fresh handle, and later
 * changes are sent to that handle without waiting for an answer. Advance, run once a frame by the
 * audio system, moves the clip position and the one-shot countdowns on, so isPlaying and time come
 * from this reckoning rather than from the mixer.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

// Looks the audio system up on first use and registers this source with it, once, since the
// pointer is then kept until OnDestroy.
AudioSystem& AudioSource::system() {
  if (!audio) {
    audio = &world().Get<AudioSystem>();
    audio->Add(*this);
  }
  return *audio;
}

void AudioSource::Awake() { system(); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (audio) audio->Remove(*this);
  audio = nullptr;
}

void AudioSource::StopVoice(uint32_t voice) {
  AudioCommand c;
  c.kind = AudioCommand::Kind::Stop;
  c.voice = voice;
  system().Send(c);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> c) {
  if (c == ownClip) return;
  if (playing) StopVoice(ownVoice);
  playing = false;
  position = 0;
  ownClip = std::move(c);
}

void AudioSource::SendVolume() {
  AudioCommand c;
  c.kind = AudioCommand::Kind::Volume;
  if (playing) {
    c.voice = ownVoice;
    c.volume = sourceVolume;
    system().Send(c);
  }
  for (int i = 0; i < shotCount; ++i) {
    c.voice = shots[i].voice;
    c.volume = sourceVolume * shots[i].scale;
    system().Send(c);
  }
}

void AudioSource::SendPitch() {
  AudioCommand c;
  c.kind = AudioCommand::Kind::Pitch;
  c.pitch = sourcePitch;
  if (playing) {
    c.voice = ownVoice;
    system().Send(c);
  }
  for (int i = 0; i < shotCount; ++i) {
    c.voice = shots[i].voice;
    c.pitch = sourcePitch * shots[i].pitch;
    system().Send(c);
  }
}

void AudioSource::SetVolume(float v) {
  // NaN would pass through the clamp and never equal the stored volume, so anything not finite
  // becomes 0 first.
  v = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
  if (v == sourceVolume) return;
  sourceVolume = v;
  SendVolume();
}

void AudioSource::SetPitch(float p) {
  if (!std::isfinite(p) || p < 0) p = 0;
  if (p == sourcePitch) return;
  sourcePitch = p;
  SendPitch();
}

void AudioSource::Play() {
  if (!ownClip || !isActiveAndEnabled()) return;
  // The old voice ramps out under its own handle while the new one starts.
  if (playing) StopVoice(ownVoice);
  AudioSystem& s = system();
  // Commands carry a bare clip pointer, so the system must own the clip before the mixer can read
  // it.
  s.Retain(ownClip);
  ownVoice = s.NewVoice();
  AudioCommand c;
  c.kind = AudioCommand::Kind::Start;
  c.voice = ownVoice;
  c.clip = ownClip.get();
  c.volume = sourceVolume;
  c.pitch = sourcePitch;
  c.loop = loop;
  s.Send(c);
  playing = true;
  position = 0;
  s.Started(ownClip.get(), *this, false, sourcePitch);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> c, float volumeScale, float pitchScale) {
  if (!c || c->frames() == 0 || !isActiveAndEnabled()) return;
  AudioSystem& s = system();
  s.Retain(c);
  if (shotCount == kShots) {
    // the oldest one-shot is let go of; the mixer gives its voice up when it needs one
    std::move(shots.begin() + 1, shots.end(), shots.begin());
    --shotCount;
  }
  Shot& shot = shots[shotCount++];
  shot.voice = s.NewVoice();
  shot.left = static_cast<double>(c->frames());
  shot.scale = std::max(0.0f, volumeScale);
  shot.pitch = std::isfinite(pitchScale) && pitchScale > 0 ? pitchScale : 1.0f;
  AudioCommand cmd;
  cmd.kind = AudioCommand::Kind::Start;
  cmd.voice = shot.voice;
  cmd.clip = c.get();
  cmd.volume = sourceVolume * shot.scale;
  cmd.pitch = sourcePitch * shot.pitch;
  s.Send(cmd);
  s.Started(c.get(), *this, true, cmd.pitch);
}

void AudioSource::Stop() {
  if (playing) StopVoice(ownVoice);
  for (int i = 0; i < shotCount; ++i) StopVoice(shots[i].voice);
  playing = false;
  position = 0;
  shotCount = 0;
}

double AudioSource::time() const { return playing ? position / kAudioRate : 0.0; }

void AudioSource::Advance(double realSeconds) {
  endVolume = sourceVolume;
  // At pitch 2 a frame of 0.01 s covers 0.01 * 2 * 48000 = 960 clip frames.
  const double frames = realSeconds * sourcePitch * kAudioRate;
  if (playing && ownClip) {
    position += frames;
    const double length = static_cast<double>(ownClip->frames());
    if (position >= length) {
      // Keeps the overshoot: position 48500 in a 48000-frame loop becomes 500.
      if (loop) position = std::fmod(position, length);
      else playing = false, position = 0;
    }
  }
  int kept = 0;
  for (int i = 0; i < shotCount; ++i) {
    shots[i].left -= frames * shots[i].pitch;
    // Survivors close up in order, oldest first, which PlayOneShot counts on when it drops the
    // first shot.
    if (shots[i].left > 0) shots[kept++] = shots[i];
  }
  shotCount = kept;
}

}  // namespace engine
