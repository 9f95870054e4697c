/*
 * Moves the source towards the shared target, each step measured from its last frame's volume.
 */
#include "audio/MusicLevel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace {
const float kStep = std::pow(10.0f, MusicLevel::kStepDb / 20.0f);
}

float MusicLevel::Limit(float from, float to) {
  // From 0 the product stays 0; kFloor lets the rise begin.
  if (to > from) return std::min(to, std::max(from * kStep, kFloor));
  if (from <= kFloor) return to;
  return std::max(to, from / kStep);
}

void MusicLevel::Set(engine::AudioSource& source, float volume) {
  // NaN would pass through clamp, so non-finite volumes become 0 first.
  target = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
  Follow(source);
}

void MusicLevel::Follow(engine::AudioSource& source) {
  source.SetVolume(Limit(source.lastFrameVolume(), target));
}

void MusicLevel::Jump(engine::AudioSource& source, float volume) {
  source.SetVolume(volume);
  source.SettleVolume();
  target = source.clipPlaying() ? source.volume() : 0.0f;
}
