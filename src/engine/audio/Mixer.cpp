#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

Mixer::Mixer(int outputRate)
    : rate(outputRate), rampFrames(std::max(1, static_cast<int>(std::lround(kRampSeconds * outputRate)))) {}

float Mixer::SoftClamp(float x) {
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  // tanh above the knee: the slope is 1 where it joins the straight part, and full scale is its limit
  const float y = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
  return std::copysign(y, x);
}

Mixer::Voice* Mixer::Find(uint32_t handle) {
  for (Voice& v : voices)
    if (v.clip && v.handle == handle) return &v;
  return nullptr;
}

void Mixer::RampTo(Voice& v, float target) {
  v.target = target;
  v.rampLeft = rampFrames;
  v.gainStep = (target - v.gain) / static_cast<float>(rampFrames);
}

void Mixer::Apply(const AudioCommand& c) {
  switch (c.kind) {
    case AudioCommand::Kind::Start: {
      if (!c.clip || c.clip->frames() == 0) return;
      Voice* slot = nullptr;
      for (Voice& v : voices)
        if (!v.clip) {
          slot = &v;
          break;
        }
      if (!slot) {
        // every voice is busy: the oldest gives way
        slot = &voices[0];
        for (Voice& v : voices)
          if (v.startOrder < slot->startOrder) slot = &v;
      }
      *slot = Voice{};
      slot->clip = c.clip;
      slot->handle = c.voice;
      slot->startOrder = ++starts;
      slot->loop = c.loop;
      slot->step = static_cast<double>(c.pitch > 0 ? c.pitch : 0) * kAudioRate / rate;
      RampTo(*slot, c.volume);
      return;
    }
    case AudioCommand::Kind::Stop:
      if (Voice* v = Find(c.voice)) {
        v->stopping = true;
        RampTo(*v, 0);
      }
      return;
    case AudioCommand::Kind::Volume:
      if (Voice* v = Find(c.voice))
        if (!v->stopping) RampTo(*v, c.volume);
      return;
    case AudioCommand::Kind::Pitch:
      if (Voice* v = Find(c.voice)) v->step = static_cast<double>(c.pitch > 0 ? c.pitch : 0) * kAudioRate / rate;
      return;
  }
}

namespace {
// The steady stretch of a voice: no ramp, and the frame after each one read lies inside the
// clip. The same sums as the careful path below, in the same order, without its branches. At
// the clip's own pitch the position stays whole, the blend weight is 0 and each frame is the
// clip's own sample, which the compiler can vectorise.
template <int Channels>
int MixSteady(const int16_t* data, size_t length, double& position, double step, float gain, float* out, int frames) {
  constexpr float k = AudioClip::kScale;
  const double last = static_cast<double>(length - 1);
  int i = 0;
  if (step == 1.0 && position == std::floor(position)) {
    const size_t i0 = static_cast<size_t>(position);
    const size_t room = length - 1 - i0;
    const int n = room < static_cast<size_t>(frames) ? static_cast<int>(room) : frames;
    const int16_t* from = data + Channels * i0;
    for (; i < n; ++i) {
      if (Channels == 2) {
        out[2 * i] += (k * from[2 * i]) * gain;
        out[2 * i + 1] += (k * from[2 * i + 1]) * gain;
      } else {
        const float s = k * from[i];
        out[2 * i] += s * gain;
        out[2 * i + 1] += s * gain;
      }
    }
    position += static_cast<double>(n);
    return n;
  }
  double p = position;
  for (; i < frames && p < last; ++i) {
    const size_t i0 = static_cast<size_t>(p);
    const float f = static_cast<float>(p - static_cast<double>(i0));
    if (Channels == 2) {
      const float l0 = k * data[2 * i0], r0 = k * data[2 * i0 + 1];
      const float l1 = k * data[2 * i0 + 2], r1 = k * data[2 * i0 + 3];
      out[2 * i] += (l0 + (l1 - l0) * f) * gain;
      out[2 * i + 1] += (r0 + (r1 - r0) * f) * gain;
    } else {
      const float s0 = k * data[i0], s1 = k * data[i0 + 1];
      const float s = s0 + (s1 - s0) * f;
      out[2 * i] += s * gain;
      out[2 * i + 1] += s * gain;
    }
    p += step;  // past the clip's end the loop stops, and the careful path ends or wraps it
  }
  position = p;
  return i;
}
}  // namespace

void Mixer::Mix(Voice& v, float* out, int frames) {
  const int16_t* data = v.clip->pcm();
  constexpr float k = AudioClip::kScale;
  const size_t length = v.clip->frames();
  const bool stereo = v.clip->channels() == 2;
  const double end = static_cast<double>(length);
  int i = 0;
  while (i < frames) {
    if (v.rampLeft == 0 && !v.stopping && v.position < end - 1) {
      const int done = stereo ? MixSteady<2>(data, length, v.position, v.step, v.gain, out + 2 * i, frames - i)
                              : MixSteady<1>(data, length, v.position, v.step, v.gain, out + 2 * i, frames - i);
      i += done;
      if (v.position >= end) {
        if (!v.loop) {
          v.clip = nullptr;
          return;
        }
        v.position = std::fmod(v.position, end);
      }
      if (done > 0) continue;
    }
    if (v.rampLeft > 0) {
      v.gain = --v.rampLeft == 0 ? v.target : v.gain + v.gainStep;
    } else if (v.stopping) {
      v.clip = nullptr;
      return;
    }
    const size_t i0 = static_cast<size_t>(v.position);
    const float f = static_cast<float>(v.position - static_cast<double>(i0));
    // past the last frame a looping clip reads its first one again, any other reads silence
    const size_t i1 = i0 + 1 < length ? i0 + 1 : (v.loop ? 0 : length);
    float l, r;
    if (stereo) {
      const float l0 = k * data[2 * i0], r0 = k * data[2 * i0 + 1];
      const float l1 = i1 < length ? k * data[2 * i1] : 0.0f, r1 = i1 < length ? k * data[2 * i1 + 1] : 0.0f;
      l = l0 + (l1 - l0) * f;
      r = r0 + (r1 - r0) * f;
    } else {
      const float s0 = k * data[i0], s1 = i1 < length ? k * data[i1] : 0.0f;
      l = r = s0 + (s1 - s0) * f;
    }
    out[2 * i] += l * v.gain;
    out[2 * i + 1] += r * v.gain;
    v.position += v.step;
    if (v.position >= end) {
      if (!v.loop) {
        v.clip = nullptr;
        return;
      }
      v.position = std::fmod(v.position, end);
    }
    ++i;
  }
  if (v.stopping && v.rampLeft == 0) v.clip = nullptr;
}

void Mixer::Render(float* out, int frames) {
  AudioCommand c;
  while (commands.Pop(c)) Apply(c);
  for (int i = 0; i < 2 * frames; ++i) out[i] = 0;
  int sounding = 0;
  for (Voice& v : voices) {
    if (!v.clip) continue;
    Mix(v, out, frames);
    if (v.clip) ++sounding;
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = SoftClamp(out[i]);
  active.store(sounding, std::memory_order_relaxed);
}

}  // namespace engine
