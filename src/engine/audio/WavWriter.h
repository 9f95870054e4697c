#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

// Streams 16-bit PCM to a RIFF WAVE file, so a long run never sits in memory; the sizes in the
// header are written when the file is closed.
class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // False when the file cannot be made.
  bool Open(const std::string& path, int channels, int rate);
  // Interleaved float samples in [-1, 1]; louder ones are clipped.
  void Write(const float* samples, size_t frames);
  // False when anything failed to reach the disk.
  bool Close();
  bool isOpen() const { return file != nullptr; }

  static bool WriteFile(const std::string& path, int channels, int rate, const float* samples, size_t frames);

 private:
  std::FILE* file = nullptr;
  int channelCount = 0;
  uint64_t dataBytes = 0;
  bool failed = false;
};

}  // namespace engine
