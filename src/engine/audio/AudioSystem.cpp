/*
 * Joins the scene's audio sources to the mixer and its output device. Sources register here, take
 * voice handles and send commands; LateFrame then moves every source's reckoning on by real time
 * and lets the device advance by the same amount. Clips are retained before they are sent, and
 * each start is noted in a ring that readers poll by index.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(World& w)
    : world(w), mix(std::make_unique<Mixer>(kAudioRate)), out(std::make_unique<NullAudioDevice>(*mix)) {
  sources.reserve(16);
  retained.reserve(64);
}

AudioSystem::~AudioSystem() {
  // the device's thread stops before the mixer and the clips it reads go
  out.reset();
  mix.reset();
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
  out = device ? std::move(device) : std::make_unique<NullAudioDevice>(*mix);
}

void AudioSystem::LateFrame(float) {
  const double real = world.clock().unscaledDeltaTime();
  for (AudioSource* s : sources) s->Advance(real);
  out->Advance(real);
}

const AudioSystem::Start* AudioSystem::StartAt(uint64_t index) const {
  // With 300 starts, index 44 is the oldest still held (300 - 44 = 256); 43 has been overwritten
  // and gives null.
  if (index >= starts || starts - index > kKeptStarts) return nullptr;
  return &startRing[index % kKeptStarts];
}

int AudioSystem::playingVoices() const {
  int n = 0;
  for (const AudioSource* s : sources) n += s->voices();
  return n;
}

void AudioSystem::Add(AudioSource& source) { sources.push_back(&source); }

void AudioSystem::Remove(AudioSource& source) { std::erase(sources, &source); }

void AudioSystem::Send(const AudioCommand& command) {
  // A full queue drops the command, and only the first drop is logged.
  if (mix->Send(command) || overflowLogged) return;
  overflowLogged = true;
  world.log().Warning("audio: the mixer's command queue is full; sound changes are being dropped");
}

void AudioSystem::Retain(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return;
  for (const auto& kept : retained)
    if (kept == clip) return;
  retained.push_back(clip);
}

void AudioSystem::Started(const AudioClip* clip, const AudioSource& source, bool oneShot, float pitch) {
  startRing[starts % kKeptStarts] = Start{clip, &source, world.clock().unscaledTime(), oneShot, pitch};
  ++starts;
}

}  // namespace engine
