#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {
class Mixer;
class World;
}  // namespace engine

namespace hosts {

class ReplayTheatreSound;

// The mixer through Web Audio: a script processor on the page's thread asks for blocks of
// interleaved stereo frames and spreads them over its two channels. Browsers start audio only
// after a gesture, so the context is resumed at the player's first touch, click or key; it is
// suspended while the page is hidden. While it is not running, the frames the game's time
// covers are rendered and dropped, so the mixer's commands never pile up and a sound that
// should have ended by then has ended.
class WebAudioDevice final : public engine::AudioDevice {
 public:
  static constexpr int kBlockFrames = 1024;  // about 21 ms at 48 kHz

  // Plays the world's sound through Web Audio; where the page has none, the world keeps its
  // null device and its log says so once.
  static void Attach(engine::World& world);
  // Plays the replay theatre's sound (which outlives the device); null where the page has no
  // Web Audio at the mixer's rate.
  static std::unique_ptr<WebAudioDevice> Play(ReplayTheatreSound& sound);

  ~WebAudioDevice() override;
  void Advance(double realSeconds) override;
  const char* name() const override { return "webaudio"; }

 private:
  explicit WebAudioDevice(engine::Mixer* mixer);
  engine::Mixer* mixer;  // null for the theatre's sound, which needs no rendering while silent
  std::vector<float> scratch;  // made once: rendering never allocates
  double owedFrames = 0;
};

}  // namespace hosts
