#pragma once
#include <cmath>
#include <vector>

// Levels as sox measures them: RMS in dB of full scale over every sample of every channel, and
// the same through `highpass 300` (a two-pole Butterworth high-pass, the cookbook biquad sox
// uses), which is roughly what a phone's small speaker reproduces.
inline double RmsDb(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return 10.0 * std::log10(sum / static_cast<double>(samples.empty() ? 1 : samples.size()) + 1e-30);
}

inline std::vector<float> HighPass(const std::vector<float>& samples, int channels, double hz = 300, double rate = 48000) {
  const double w = 2 * 3.14159265358979323846 * hz / rate, alpha = std::sin(w) / (2 * std::sqrt(0.5));
  const double a0 = 1 + alpha, c = std::cos(w);
  const double b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
  std::vector<float> out(samples.size());
  for (int ch = 0; ch < channels; ++ch) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = static_cast<size_t>(ch); i < samples.size(); i += static_cast<size_t>(channels)) {
      const double x = samples[i], y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = x, y2 = y1, y1 = y;
      out[i] = static_cast<float>(y);
    }
  }
  return out;
}

// What a sound loses through the high-pass, in dB.
inline double HighPassLossDb(const std::vector<float>& samples, int channels) {
  return RmsDb(samples) - RmsDb(HighPass(samples, channels));
}
