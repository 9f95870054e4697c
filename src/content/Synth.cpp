/*
 * Looks up sines by interpolating a table built on first use, and reworks finished sample buffers
 * in place, scaling their level or ramping their ends.
 */
#include "content/Synth.h"

#include <algorithm>
#include <array>

namespace content::synth {

namespace {
constexpr int kTable = 4096;
// The extra entry gives the last interval, 4095 to 4096, an end to interpolate towards.
const std::array<float, kTable + 1>& Table() {
  static const std::array<float, kTable + 1> table = [] {
    std::array<float, kTable + 1> t{};
    for (int i = 0; i <= kTable; ++i) t[i] = static_cast<float>(std::sin(6.283185307179586 * i / kTable));
    return t;
  }();
  return table;
}
}  // namespace

float Sine(float phase) {
  const auto& t = Table();
  // Wraps negative phases too: -0.25 becomes 0.75, which lands on entry 3072.
  phase -= std::floor(phase);
  const float x = phase * kTable;
  const int i = static_cast<int>(x);
  const float f = x - static_cast<float>(i);
  return t[i] + (t[i + 1] - t[i]) * f;
}

void Normalize(std::vector<float>& samples, float peak) {
  float top = 0;
  for (float s : samples) top = std::max(top, std::fabs(s));
  // An empty or silent buffer stays as it is, avoiding a division by zero.
  if (top <= 0) return;
  const float g = peak / top;
  for (float& s : samples) s *= g;
}

void FadeEdges(std::vector<float>& samples, int channels, float inSeconds, float outSeconds) {
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  const size_t in = std::min(frames, Frames(inSeconds)), out = std::min(frames, Frames(outSeconds));
  for (size_t i = 0; i < in; ++i)
    for (int c = 0; c < channels; ++c) samples[i * channels + c] *= static_cast<float>(i) / static_cast<float>(in);
  // Counts back from the last frame, which gets gain 0: with out at 4 the gains end 0.75, 0.5,
  // 0.25, 0.
  for (size_t i = 0; i < out; ++i)
    for (int c = 0; c < channels; ++c)
      samples[(frames - 1 - i) * channels + c] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace content::synth
