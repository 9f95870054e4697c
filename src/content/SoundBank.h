#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

// Every clip of the game, synthesised the first time it is asked for and shared by every world
// of the process after that (clips never change, so worlds and the audio thread share them).
class SoundBank {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;
  struct Effect {
    std::string name;
    std::vector<Clip> variants;
    std::vector<float> streak;  // the steps it climbs through a streak, in semitones
    float streakGap = 0;
  };
  struct Track {
    std::string name;
    Clip clip;
  };

  static const SoundBank& Get();

  std::vector<Effect> effects;
  std::vector<Track> tracks;
  double synthesisSeconds = 0;  // how long making everything took

  // Makes every clip now (what Get does once).
  static SoundBank Make();
};

}  // namespace content
