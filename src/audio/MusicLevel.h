#pragma once
namespace engine {
class AudioSource;
}

// The music's volume as the fades ask for it, given to the source without a step a listener
// hears: from one frame to the next it moves at most kStepDb while it is above kFloor, so a jump
// of the fade's curve (its drop to 30 % as a fade-out begins, its rise to full as a fade-in ends)
// is spread over a few frames. A source that plays nothing rests at silence, so a track always
// rises from it.
class MusicLevel {
 public:
  static constexpr float kStepDb = 3.8f;  // under the 4 dB a step would have to be to be heard
  static constexpr float kFloor = 0.01f;  // at or below this a change is too quiet to matter

  // The most a frame's step allows on the way from one volume to another.
  static float Limit(float from, float to);

  // Asks for a volume; the source gets as much of it as one step allows from where it stood as
  // the last frame ended.
  void Set(engine::AudioSource& source, float volume);
  // Once a frame: the source goes on towards the volume last asked for.
  void Follow(engine::AudioSource& source);
  // A volume given at once (a player's own change, or silence before a track starts); the steps
  // go on from it.
  void Jump(engine::AudioSource& source, float volume);
  // The source has stopped: it goes down to silence.
  void Rest() { target = 0; }

  float asked() const { return target; }

 private:
  float target = 0;
};
