/*
 * Opens an SDL playback device whose audio thread pulls interleaved float stereo from a plain
 * function and an untyped source pointer. The mixer's Open wraps Render in such a function and
 * hands it to the general one, and Attach gives the resulting device to the world's audio system.
 */
#include "hosts/desktop/SdlAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"

namespace hosts {

void SdlAudioDevice::Callback(void* device, Uint8* stream, int bytes) {
  const SdlAudioDevice& d = *static_cast<const SdlAudioDevice*>(device);
  // A stereo frame is two floats, 8 bytes, so a 4096-byte buffer asks for 512 frames.
  d.pull(d.source, reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(engine::Mixer& mixer, std::string& error) {
  const Pull render = [](void* m, float* out, int frames) { static_cast<engine::Mixer*>(m)->Render(out, frames); };
  return Open(render, &mixer, mixer.outputRate(), error);
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Pull pull, void* source, int rate, std::string& error) {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  device->pull = pull;
  device->source = source;
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 11 ms a callback
  want.callback = &SdlAudioDevice::Callback;
  // SDL keeps this raw address; moving the unique_ptr later leaves the object where it is, so the
  // pointer holds until the destructor closes the device.
  want.userdata = device.get();
  SDL_AudioSpec have{};
  // With no changes allowed, SDL converts for the hardware itself, so the callback can rely on the
  // format asked for.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    error = SDL_GetError();
    return nullptr;
  }
  device->id = id;
  // Devices open paused; pull and source are already set when the first callback comes.
  SDL_PauseAudioDevice(id, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  // closing waits for a callback under way, so the mixer is left alone from here on
  if (id) SDL_CloseAudioDevice(id);
}

void SdlAudioDevice::Attach(engine::World& world) {
  engine::AudioSystem& audio = world.Get<engine::AudioSystem>();
  std::string error;
  if (auto device = Open(audio.mixer(), error)) {
    audio.SetDevice(std::move(device));
    return;
  }
  world.log().Warning("audio: no audio device (" + error + "); the game runs on without sound");
}

}  // namespace hosts
