#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The rate of every clip and of the mixer's output.
inline constexpr int kAudioRate = 48000;

// A sound in memory at 48 kHz, one or two interleaved channels. Made from float samples in
// [-1, 1] and kept as 16-bit PCM, which halves the music's memory on a phone. Clips are made
// once and never change, so the mixer's thread reads them without a lock.
class AudioClip {
 public:
  AudioClip(std::string name, int channels, const std::vector<float>& samples);

  static constexpr float kScale = 1.0f / 32767.0f;  // one step of the stored samples

  const std::string& name() const { return clipName; }
  int channels() const { return channelCount; }
  size_t frames() const { return data.size() / static_cast<size_t>(channelCount); }
  double seconds() const { return static_cast<double>(frames()) / kAudioRate; }
  const int16_t* pcm() const { return data.data(); }
  const std::vector<int16_t>& pcmVector() const { return data; }
  float Sample(size_t index) const { return static_cast<float>(data[index]) * kScale; }
  // every sample as a float, for tools that write or study the clip
  std::vector<float> Samples() const;

 private:
  std::string clipName;
  int channelCount;
  std::vector<int16_t> data;
};

}  // namespace engine
