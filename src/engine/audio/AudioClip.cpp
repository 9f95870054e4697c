/*
 * Stores float samples as 16-bit steps and turns them back into floats through Sample, whose
 * kScale undoes the factor of 32767.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, const std::vector<float>& samples)
    : clipName(std::move(name)), channelCount(channels), data(samples.size()) {
  if (channels != 1 && channels != 2) throw std::invalid_argument("a clip has one or two channels");
  if (data.size() % static_cast<size_t>(channels) != 0) throw std::invalid_argument("a clip's samples must fill whole frames");
  for (size_t i = 0; i < data.size(); ++i) {
    const float x = std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f;
    // The cast cuts toward zero, so half a step is added away from zero first: 0.5 becomes 16383.5
    // and then 16384.
    data[i] = static_cast<int16_t>(x + (x >= 0 ? 0.5f : -0.5f));  // rounded, without lround's cost
  }
}

std::vector<float> AudioClip::Samples() const {
  std::vector<float> out(data.size());
  for (size_t i = 0; i < data.size(); ++i) out[i] = Sample(i);
  return out;
}

}  // namespace engine
