#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioCommand.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/WorldService.h"

namespace engine {

class AudioClip;
class AudioSource;
class World;

// The world's sound: the mixer, the device it plays through, and the audio sources of the
// scene. Each frame's late work advances the sources' playback on real time (so the game knows
// what is playing without asking the audio thread) and lets the device advance. A world starts
// with the null device; the desktop host swaps in a real one when it can open one.
class AudioSystem final : public WorldService {
 public:
  explicit AudioSystem(World& world);
  ~AudioSystem() override;

  Mixer& mixer() { return *mix; }
  AudioDevice& device() { return *out; }
  // Replaces the device (null: the null device). Called before the game's frames begin.
  void SetDevice(std::unique_ptr<AudioDevice> device);

  void LateFrame(float dt) override;

  // What started playing, oldest first, for tests and the headless snapshot: a window over the
  // last kKeptStarts starts. Readers keep their own count of what they have seen.
  struct Start {
    const AudioClip* clip;
    const AudioSource* source;
    double realTime;
    bool oneShot;
    float pitch;  // what the voice started at, the source's and its own
  };
  static constexpr size_t kKeptStarts = 256;
  uint64_t startCount() const { return starts; }
  // The start numbered index (0 is the first ever), or null once it has left the window.
  const Start* StartAt(uint64_t index) const;
  // Voices the sources play now, as the game's side counts them.
  int playingVoices() const;

  // for AudioSource
  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  uint32_t NewVoice() { return ++voiceHandles; }
  void Send(const AudioCommand& command);
  void Retain(const std::shared_ptr<const AudioClip>& clip);
  void Started(const AudioClip* clip, const AudioSource& source, bool oneShot, float pitch = 1);

 private:
  World& world;
  std::vector<std::shared_ptr<const AudioClip>> retained;  // every clip ever sent lives while the mixer may read it
  std::unique_ptr<Mixer> mix;
  std::unique_ptr<AudioDevice> out;
  std::vector<AudioSource*> sources;
  std::array<Start, kKeptStarts> startRing{};
  uint64_t starts = 0;
  uint32_t voiceHandles = 0;
  bool overflowLogged = false;
};

}  // namespace engine
