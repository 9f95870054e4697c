#pragma once
#include <cstdint>

namespace engine {

class AudioClip;

// One change the game asks of the mixer. Voices are named by handles the game hands out, so the
// game never waits to learn which of the mixer's voices took a sound.
struct AudioCommand {
  enum class Kind : uint8_t { Start, Stop, Volume, Pitch };
  Kind kind = Kind::Stop;
  bool loop = false;
  uint32_t voice = 0;
  const AudioClip* clip = nullptr;  // Start: kept alive by the audio system while it lives
  float volume = 1;                 // Start, Volume
  float pitch = 1;                  // Start, Pitch
};

}  // namespace engine
