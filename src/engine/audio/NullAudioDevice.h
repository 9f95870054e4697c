#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class Mixer;

// The device of headless runs and tests: it renders exactly the frames the game's real time
// covers, on the game's thread, so playback advances with the game's frames and a run's output
// is the same for the same frames. What it renders goes to a listener when one is set.
class NullAudioDevice final : public AudioDevice {
 public:
  using Listener = std::function<void(const float* stereo, int frames)>;

  explicit NullAudioDevice(Mixer& mixer);

  void Advance(double realSeconds) override;
  const char* name() const override { return "null"; }

  void SetListener(Listener l) { listener = std::move(l); }
  uint64_t framesRendered() const { return rendered; }

 private:
  Mixer& mixer;
  Listener listener;
  double elapsed = 0;
  uint64_t rendered = 0;
  std::vector<float> block;
};

}  // namespace engine
