#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

// The small toolbox the game's sounds are made with: oscillators, noise, filters and envelopes
// at 48 kHz. Everything is deterministic, so the same build makes the same sounds.
namespace content::synth {

inline constexpr float kRate = 48000.0f;
inline constexpr float kTau = 6.28318531f;

inline float NoteHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }
inline size_t Frames(float seconds) { return static_cast<size_t>(seconds * kRate); }

// A sine from a table, for speed: phase in turns.
float Sine(float phase);

// The step a band-limited oscillator rounds off at its jump (polyBLEP), so saws and squares
// do not alias into a fizz: phase and step in turns.
inline float Blep(float phase, float step) {
  if (phase < step) {
    const float t = phase / step;
    return t + t - t * t - 1.0f;
  }
  if (phase > 1.0f - step) {
    const float t = (phase - 1.0f) / step;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}
inline float Saw(float phase, float step) { return 2.0f * phase - 1.0f - Blep(phase, step); }
inline float Square(float phase, float step) {
  const float half = phase + 0.5f - std::floor(phase + 0.5f);
  return (phase < 0.5f ? 1.0f : -1.0f) + Blep(phase, step) - Blep(half, step);
}

// xorshift white noise in [-1, 1]
struct Noise {
  uint32_t state = 0x9E3779B9u;
  explicit Noise(uint32_t seed = 1) : state(seed * 2654435761u + 0x9E3779B9u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
  }
};

// An oscillator's phase, in turns.
struct Phase {
  float turns = 0;
  float Advance(float hz) {
    const float now = turns;
    turns += hz / kRate;
    turns -= std::floor(turns);
    return now;
  }
};

// One-pole low-pass; the high-pass is what it takes out.
struct OnePole {
  float z = 0, a = 0;
  void Cutoff(float hz) { a = 1.0f - std::exp(-kTau * hz / kRate); }
  float Lp(float x) { return z += a * (x - z); }
  float Hp(float x) { return x - Lp(x); }
};

// Chamberlin state-variable filter, cheap to sweep sample by sample (kept below 8 kHz).
struct Svf {
  float low = 0, band = 0, f = 0.1f, damp = 1.0f;
  void Set(float hz, float q) {
    f = 2.0f * std::sin(3.14159265f * std::fmin(hz, 8000.0f) / kRate);
    damp = 1.0f / q;
  }
  void Run(float x) {
    low += f * band;
    const float high = x - low - damp * band;
    band += f * high;
  }
  float Lp(float x) { Run(x); return low; }
  float Bp(float x) { Run(x); return band; }
};

// Amplitude envelopes; t in seconds since the note began.
inline float Decay(float t, float seconds) { return std::exp(-t / seconds); }
// rises over attack seconds, then decays exponentially
inline float Pluck(float t, float attack, float decay) {
  return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}
// rises, holds, falls: linear edges so a held note starts and ends at zero
inline float Swell(float t, float attack, float length, float release) {
  if (t < 0 || t > length + release) return 0;
  if (t < attack) return t / attack;
  if (t < length) return 1;
  return 1.0f - (t - length) / release;
}

// Soft saturation for grit.
inline float Drive(float x, float amount) { return std::tanh(x * amount) / std::tanh(amount); }

// Scales so the loudest sample reaches peak.
void Normalize(std::vector<float>& samples, float peak);
// Short linear ramps at both ends so a clip never starts or stops on a jump.
void FadeEdges(std::vector<float>& samples, int channels, float inSeconds, float outSeconds);

}  // namespace content::synth
