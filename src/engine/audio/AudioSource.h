#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

// A sound player on a scene object: one clip of its own (play, stop, loop) and any number of
// one-shots over it. Volume and pitch apply to everything it plays. Playback follows real time;
// the source keeps its own reckoning of where each voice is, so the game reads isPlaying and time
// without asking the audio thread. A source that is switched off stops.
class AudioSource : public Component {
 public:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  const AudioClip* clip() const { return ownClip.get(); }
  const std::shared_ptr<const AudioClip>& clipShared() const { return ownClip; }
  // A different clip stops what the source's own voice plays.
  void SetClip(std::shared_ptr<const AudioClip> clip);

  float volume() const { return sourceVolume; }
  void SetVolume(float v);  // clamped to [0, 1]
  // the volume as the last frame ended, which is what a listener last heard settle
  float lastFrameVolume() const { return endVolume; }
  // takes the volume now as the one the frame began from (a change made at once)
  void SettleVolume() { endVolume = sourceVolume; }
  float pitch() const { return sourcePitch; }
  void SetPitch(float p);
  bool loop = false;  // read when the clip starts

  // Starts the clip from its beginning (again, if it was playing).
  void Play();
  // Plays a clip once over whatever is playing, at volume() * volumeScale and pitch() * pitchScale.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1, float pitchScale = 1);
  // Stops the clip and every one-shot.
  void Stop();

  bool isPlaying() const { return playing || shotCount > 0; }
  bool clipPlaying() const { return playing; }
  double time() const;  // seconds into the clip
  int voices() const { return (playing ? 1 : 0) + shotCount; }

  // Real time passes for what plays (the audio system's late work, once a frame).
  void Advance(double realSeconds);

 private:
  struct Shot {
    uint32_t voice = 0;
    double left = 0;  // clip frames still to play
    float scale = 1;
    float pitch = 1;  // against the source's
  };
  static constexpr int kShots = 16;

  AudioSystem& system();
  void SendVolume();
  void SendPitch();
  void StopVoice(uint32_t voice);

  AudioSystem* audio = nullptr;
  std::shared_ptr<const AudioClip> ownClip;
  float sourceVolume = 1, sourcePitch = 1, endVolume = 1;
  bool playing = false;
  uint32_t ownVoice = 0;
  double position = 0;  // clip frames
  std::array<Shot, kShots> shots{};
  int shotCount = 0;
};

}  // namespace engine
