#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : clipName(std::move(name)), channelCount(channels), data(std::move(samples)) {
  if (channels != 1 && channels != 2) throw std::invalid_argument("a clip has one or two channels");
  if (data.size() % static_cast<size_t>(channels) != 0) throw std::invalid_argument("a clip's samples must fill whole frames");
}

}  // namespace engine
