#include "hosts/common/ReplayTheatreSound.h"

#include <algorithm>

namespace hosts {

ReplayTheatreSound::ReplayTheatreSound() : ring(2 * kRingFrames) {}

void ReplayTheatreSound::Push(float left, float right) {
  // a full ring means the output stopped taking frames: the newest are let go, the older
  // ones still play in order
  if (pending - read.load(std::memory_order_acquire) >= static_cast<uint64_t>(kRingFrames)) {
    dropped.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  const size_t at = 2 * static_cast<size_t>(pending % kRingFrames);
  ring[at] = left;
  ring[at + 1] = right;
  ++pending;
}

void ReplayTheatreSound::Publish() { written.store(pending, std::memory_order_release); }

void ReplayTheatreSound::SetAudible(bool audible) {
  if (audible == isAudible) return;
  isAudible = audible;
  if (audible) {
    fadedIn = 0;
    return;
  }
  // the held frames fade out and go, and the output plays up to their end
  for (int k = 0; k < tailCount; ++k) {
    const float gain = 1.0f - static_cast<float>(k + 1) / static_cast<float>(tailCount);
    const size_t at = 2 * static_cast<size_t>((tailStart + k) % kFadeFrames);
    Push(tail[at] * gain, tail[at + 1] * gain);
  }
  tailStart = tailCount = 0;
  Publish();
  endAt.store(pending, std::memory_order_release);
}

void ReplayTheatreSound::Take(const float* stereo, int frames) {
  if (!isAudible) return;
  for (int i = 0; i < frames; ++i) {
    float left = stereo[2 * i], right = stereo[2 * i + 1];
    if (fadedIn < kFadeFrames) {
      const float gain = static_cast<float>(fadedIn) / kFadeFrames;
      left *= gain;
      right *= gain;
      ++fadedIn;
    }
    // the newest kFadeFrames wait in the tail; what they push out goes to the output
    const size_t end = 2 * static_cast<size_t>((tailStart + tailCount) % kFadeFrames);
    if (tailCount < kFadeFrames) {
      tail[end] = left;
      tail[end + 1] = right;
      ++tailCount;
      continue;
    }
    const size_t first = 2 * static_cast<size_t>(tailStart);
    Push(tail[first], tail[first + 1]);
    tail[first] = left;
    tail[first + 1] = right;
    tailStart = (tailStart + 1) % kFadeFrames;
  }
  Publish();
}

int ReplayTheatreSound::Pull(float* out, int frames) {
  const uint64_t from = read.load(std::memory_order_relaxed);
  const uint64_t have = written.load(std::memory_order_acquire) - from;
  // a sound that stopped plays out to its faded end even when it is shorter than the lead
  if (!started && (have >= static_cast<uint64_t>(kLeadFrames) || endAt.load(std::memory_order_acquire) > from))
    started = true;
  const int n = started ? static_cast<int>(std::min<uint64_t>(have, static_cast<uint64_t>(frames))) : 0;
  for (int i = 0; i < n; ++i) {
    const size_t at = 2 * static_cast<size_t>((from + static_cast<uint64_t>(i)) % kRingFrames);
    out[2 * i] = ring[at];
    out[2 * i + 1] = ring[at + 1];
  }
  std::fill(out + 2 * n, out + 2 * frames, 0.0f);
  // run dry: wait for the lead again
  if (n < frames) started = false;
  read.store(from + static_cast<uint64_t>(n), std::memory_order_release);
  return n;
}

}  // namespace hosts
