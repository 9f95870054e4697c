/*
 * Hooks a WAV writer onto the null audio device as its listener, so the samples it is handed go to
 * the file until Close finishes it.
 */
#include "hosts/headless/AudioCapture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/World.h"

namespace hosts {

bool AudioCapture::Open(engine::World& world, const std::string& path, std::string& error) {
  auto* device = dynamic_cast<engine::NullAudioDevice*>(&world.Get<engine::AudioSystem>().device());
  if (!device) {
    error = "the audio output of this run cannot be captured";
    return false;
  }
  if (!wav.Open(path, 2, engine::kAudioRate)) {
    error = "cannot write " + path;
    return false;
  }
  filePath = path;
  // The listener holds a pointer to this object, which must therefore stay in place while the
  // device can still call it.
  device->SetListener([this](const float* stereo, int frames) { wav.Write(stereo, static_cast<size_t>(frames)); });
  return true;
}

bool AudioCapture::Close(std::string& error) {
  // With no file open there is nothing to finish, which counts as success.
  if (!wav.isOpen()) return true;
  if (wav.Close()) return true;
  error = "could not finish " + filePath;
  return false;
}

}  // namespace hosts
