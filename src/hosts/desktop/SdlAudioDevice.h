#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {
class Mixer;
class World;
}  // namespace engine

namespace hosts {

// SDL's audio callback pulling the world's mixer: 48 kHz float stereo, SDL converting to
// whatever the hardware takes. The callback runs on SDL's audio thread and only renders.
class SdlAudioDevice final : public engine::AudioDevice {
 public:
  // Null with SDL's reason when no audio device opens.
  static std::unique_ptr<SdlAudioDevice> Open(engine::Mixer& mixer, std::string& error);
  // The same for any source of frames: `pull(source, out, frames)` writes interleaved stereo
  // frames at `rate`, on SDL's audio thread (the replay theatre's sound).
  using Pull = void (*)(void* source, float* out, int frames);
  static std::unique_ptr<SdlAudioDevice> Open(Pull pull, void* source, int rate, std::string& error);
  ~SdlAudioDevice() override;
  const char* name() const override { return "sdl"; }

  // Plays the world's sound through SDL; with no device the world keeps its null device, runs
  // on silent, and its log says so once.
  static void Attach(engine::World& world);

 private:
  SdlAudioDevice() = default;
  static void Callback(void* device, Uint8* stream, int bytes);
  SDL_AudioDeviceID id = 0;
  Pull pull = nullptr;
  void* source = nullptr;
};

}  // namespace hosts
