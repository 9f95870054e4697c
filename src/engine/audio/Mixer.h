#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/AudioCommand.h"
#include "engine/audio/SpscQueue.h"

namespace engine {

class AudioClip;

// Sums the playing voices into interleaved stereo float frames. The game sends commands from its
// thread; Render runs on the audio device's thread (or the game's, for the null device). The
// voices are made up front: Render never locks, never allocates and calls nothing of the
// platform, so every backend (SDL's callback, Web Audio, the null device) drives the same code.
//
// Pitch resamples the clip (linear interpolation). Every start, stop and volume change ramps
// over kRampSeconds, so nothing clicks, and the sum passes a soft clamp that stays linear up to
// kKnee and never goes past full scale.
class Mixer {
 public:
  static constexpr int kVoices = 32;
  static constexpr size_t kQueue = 1024;
  static constexpr float kRampSeconds = 0.005f;
  static constexpr float kKnee = 0.8f;

  explicit Mixer(int outputRate = 48000);

  // Game thread. False when the queue is full (the device has stopped taking commands).
  bool Send(const AudioCommand& command) { return commands.Push(command); }

  // Device thread: writes `frames` interleaved stereo frames (2 * frames floats) to out.
  void Render(float* out, int frames);

  int outputRate() const { return rate; }
  // Voices sounding after the last Render, readable from any thread.
  int activeVoices() const { return active.load(std::memory_order_relaxed); }

  static float SoftClamp(float x);

 private:
  struct Voice {
    const AudioClip* clip = nullptr;  // null: free
    uint32_t handle = 0;
    uint64_t startOrder = 0;
    double position = 0;  // in clip frames
    double step = 1;      // clip frames per output frame
    float gain = 0, target = 0, gainStep = 0;
    int rampLeft = 0;
    bool loop = false;
    bool stopping = false;
  };

  void Apply(const AudioCommand& c);
  Voice* Find(uint32_t handle);
  void RampTo(Voice& v, float target);
  void Mix(Voice& v, float* out, int frames);

  int rate;
  int rampFrames;
  uint64_t starts = 0;
  std::array<Voice, kVoices> voices{};
  SpscQueue<AudioCommand, kQueue> commands;
  std::atomic<int> active{0};
};

}  // namespace engine
