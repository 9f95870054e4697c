#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// The rate of every clip and of the mixer's output.
inline constexpr int kAudioRate = 48000;

// A sound in memory: 32-bit float PCM at 48 kHz, one or two interleaved channels. Clips are
// made once and never change, so the mixer's thread reads them without a lock.
class AudioClip {
 public:
  AudioClip(std::string name, int channels, std::vector<float> samples);

  const std::string& name() const { return clipName; }
  int channels() const { return channelCount; }
  size_t frames() const { return data.size() / static_cast<size_t>(channelCount); }
  double seconds() const { return static_cast<double>(frames()) / kAudioRate; }
  const float* samples() const { return data.data(); }
  const std::vector<float>& sampleVector() const { return data; }

 private:
  std::string clipName;
  int channelCount;
  std::vector<float> data;
};

}  // namespace engine
