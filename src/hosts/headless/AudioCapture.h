#pragma once
#include <string>

#include "engine/audio/WavWriter.h"

namespace engine {
class World;
}

namespace hosts {

// Writes everything a headless world's null audio device renders to one WAV file, frame by
// frame as the run goes: the run's whole mixed output, the same for the same seed and script.
class AudioCapture {
 public:
  // False with a message when the file cannot be made.
  bool Open(engine::World& world, const std::string& path, std::string& error);
  // False with a message when the file could not be finished.
  bool Close(std::string& error);

 private:
  engine::WavWriter wav;
  std::string filePath;
};

}  // namespace hosts
