#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content {

// Every clip of the game, made once a process and shared by every world of it after that (clips
// never change, so worlds and the audio thread share them). They are made off the path to the
// first frame (see SoundBankMaker), starting the first time they are asked about.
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

  // Every clip, waiting for them if they are still being made.
  static const SoundBank& Get();
  // Whether every clip is made (where there are no threads, a slice of them is made first).
  static bool Ready();

  std::vector<Effect> effects;
  std::vector<Track> tracks;
  double synthesisSeconds = 0;  // the time spent making everything, piece by piece

  // Makes every clip now, on the caller's thread.
  static SoundBank Make();
};

}  // namespace content
