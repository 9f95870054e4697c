#pragma once
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {
class Mixer;
}

namespace hosts {

class ReplayTheatreSound;

// The recorded world's audio device in the theatre: it renders exactly the frames the world's
// recorded time covers, on the game's thread, as the headless host's null device does, and
// hands them to the theatre's sound.
class ReplayTheatreTap final : public engine::AudioDevice {
 public:
  ReplayTheatreTap(engine::Mixer& mixer, ReplayTheatreSound& sound);
  void Advance(double realSeconds) override;
  const char* name() const override { return "theatre"; }

 private:
  static constexpr int kBlock = 1024;
  engine::Mixer& mixer;
  ReplayTheatreSound& sound;
  std::vector<float> block;  // made once: rendering never allocates
  double owed = 0;           // frames of time not yet rendered
};

}  // namespace hosts
