#include "content/SoundEffects.h"

#include <algorithm>
#include <cmath>

#include "content/Synth.h"

namespace content {

using namespace synth;

namespace {

// A struck metal bar: a fundamental and the inharmonic partials of a bell, higher ones dying faster.
float Bell(float t, float hz, float decay) {
  constexpr float ratios[] = {1.0f, 2.0f, 2.76f, 5.40f};
  constexpr float gains[] = {1.0f, 0.45f, 0.35f, 0.12f};
  float s = 0;
  for (int p = 0; p < 4; ++p)
    s += gains[p] * Sine(hz * ratios[p] * t) * Decay(t, decay / (1.0f + 0.9f * p));
  return s * std::min(1.0f, t / 0.002f);
}

// Noise through a band-pass whose centre moves from one frequency to another: air moving.
std::vector<float> Whoosh(float seconds, float fromHz, float toHz, float q, float peakAt, uint32_t seed) {
  std::vector<float> out(Frames(seconds));
  Noise noise(seed);
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const float x = static_cast<float>(i) / static_cast<float>(out.size());
    const float hz = fromHz * std::pow(toHz / fromHz, x);
    filter.Set(hz, q);
    const float env = x < peakAt ? x / peakAt : std::pow((1.0f - x) / (1.0f - peakAt), 1.6f);
    out[i] = filter.Bp(noise.Next()) * env;
  }
  return out;
}

// A low drum hit whose pitch falls: the body of thuds, clunks and smashes.
void Thump(std::vector<float>& out, float at, float fromHz, float toHz, float fall, float decay, float gain) {
  Phase phase;
  const size_t start = Frames(at);
  for (size_t i = start; i < out.size(); ++i) {
    const float t = static_cast<float>(i - start) / kRate;
    const float hz = toHz + (fromHz - toHz) * Decay(t, fall);
    out[i] += gain * Sine(phase.Advance(hz)) * Decay(t, decay) * std::min(1.0f, t / 0.001f);
  }
}

// A burst of filtered noise with grit: crumbling stone, the crash of a smash.
void Crumble(std::vector<float>& out, float at, float seconds, float cutoff, float grains, float gain, uint32_t seed,
             float attack = 0.002f) {
  Noise noise(seed), chance(seed + 7);
  OnePole lp;
  lp.Cutoff(cutoff);
  float grain = 0;
  const size_t start = Frames(at), end = std::min(out.size(), start + Frames(seconds));
  for (size_t i = start; i < end; ++i) {
    const float t = static_cast<float>(i - start) / kRate;
    // little pieces falling: short random bumps over a bed of noise
    if (chance.Next() > 1.0f - grains / kRate * 2.0f) grain = 1.0f;
    grain *= 0.9975f;
    const float bed = Decay(t, seconds * 0.3f);
    const float fall = 1.0f - t / seconds;
    out[i] += gain * Drive(lp.Lp(noise.Next()) * (0.5f * bed + grain), 2.0f) * std::min(1.0f, t / attack) * fall * fall;
  }
}

// The sharp front of a blow, in the 1 to 3 kHz band a phone's speaker plays well: a snap of
// noise through two band-passes with a hard edge of its own, gone within tens of milliseconds.
void Crack(std::vector<float>& out, float at, float decay, float gain, uint32_t seed, float centreHz = 2000) {
  Noise noise(seed);
  Svf low, high;
  low.Set(centreHz * 0.6f, 1.4f);
  high.Set(centreHz * 1.4f, 1.8f);
  Phase ring;
  const size_t start = Frames(at), end = std::min(out.size(), start + Frames(decay * 6));
  for (size_t i = start; i < end; ++i) {
    const float t = static_cast<float>(i - start) / kRate;
    const float n = noise.Next();
    const float snap = (0.8f * low.Bp(n) + 0.6f * high.Bp(n)) * Decay(t, decay) +
                       0.35f * Sine(ring.Advance(centreHz * 0.85f)) * Decay(t, 0.5f * decay);
    out[i] += gain * snap * std::min(1.0f, t / 0.0004f);
  }
}

// effects leave the music room under the mixer's clamp
constexpr float kEffectHeadroom = 0.8f;

std::vector<float> Finish(std::vector<float> s, float peak) {
  Normalize(s, peak * kEffectHeadroom);
  FadeEdges(s, 1, 0.001f, 0.03f);
  return s;
}

// Coins: two quick bright bell notes, the second a fourth up; each variant in its own key. A coin
// comes every quarter second in a run, so it sits under the music's lead.
std::vector<float> Coin(int v) {
  const float base = NoteHz(84.0f + 2.0f * v);  // C6, D6, E6
  std::vector<float> s(Frames(0.6f));
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    s[i] = 0.55f * Bell(t, base, 0.09f);
    if (t > 0.06f) s[i] += 0.8f * Bell(t - 0.06f, base * 1.3348f, 0.16f);
  }
  return Finish(s, 0.27f);
}

// Diamonds: a glassy arpeggio up a major ninth chord, ringing on.
std::vector<float> Diamond(int) {
  const float notes[] = {84, 88, 91, 95, 98};
  std::vector<float> s(Frames(1.3f));
  for (int n = 0; n < 5; ++n) {
    const float at = 0.055f * n, hz = NoteHz(notes[n]);
    for (size_t i = Frames(at); i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kRate - at;
      // glass: a pure tone and a faint octave and twelfth, slow to die
      s[i] += (Sine(hz * t) + 0.25f * Sine(2 * hz * t) + 0.12f * Sine(3 * hz * t)) * Decay(t, 0.28f) *
              std::min(1.0f, t / 0.002f) * (0.7f + 0.06f * n);
    }
  }
  return Finish(s, 0.6f);
}

// Power-ups: a chime rising through a pentatonic scale.
std::vector<float> PowerUp(int) {
  const float notes[] = {72, 74, 76, 79, 81, 84};
  std::vector<float> s(Frames(1.1f));
  for (int n = 0; n < 6; ++n) {
    const float at = 0.045f * n, hz = NoteHz(notes[n]);
    for (size_t i = Frames(at); i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kRate - at;
      s[i] += Bell(t, hz, 0.12f + 0.03f * n) * (0.5f + 0.1f * n);
    }
  }
  return Finish(s, 0.55f);
}

// The shield: a shimmer of detuned high tones trembling, with a sparkle of air.
std::vector<float> Shield(int) {
  std::vector<float> s(Frames(1.0f));
  const float tones[] = {NoteHz(79), NoteHz(83), NoteHz(86), NoteHz(91)};
  Noise noise(11);
  Svf air;
  air.Set(6000, 2);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = Swell(t, 0.08f, 0.35f, 0.6f);
    float x = 0;
    for (int k = 0; k < 4; ++k) {
      const float hz = tones[k] * (1.0f + 0.004f * Sine(5.5f * t + 0.25f * k));
      x += Sine(hz * t) * (0.6f + 0.4f * Sine(7.0f * t + 0.3f * k));
    }
    s[i] = env * (0.25f * x + 0.5f * air.Bp(noise.Next()) * (0.5f + 0.5f * Sine(11.0f * t)));
  }
  return Finish(s, 0.5f);
}

// Jump: a short airy whoosh rising.
std::vector<float> Jump(int v) { return Finish(Whoosh(0.28f, 500.0f + 150.0f * v, 3200.0f + 400.0f * v, 1.8f, 0.35f, 3 + v), 0.45f); }

// Turn: a quicker whoosh that falls away.
std::vector<float> Move(int v) { return Finish(Whoosh(0.22f, 2600.0f - 200.0f * v, 700.0f + 100.0f * v, 1.6f, 0.3f, 21 + v), 0.4f); }

// Hit: a low thud with grit; the variants land a little differently.
std::vector<float> Hit(int v) {
  std::vector<float> s(Frames(0.5f));
  Thump(s, 0, 140.0f + 15 * v, 48.0f + 4 * v, 0.04f, 0.11f, 0.75f);
  Thump(s, 0, 420.0f + 40 * v, 260.0f, 0.02f, 0.05f, 0.35f);  // the body's knock, for small speakers
  Crumble(s, 0, 0.25f, 1400.0f + 200 * v, 80, 0.6f, 31 + v);
  Crack(s, 0, 0.045f, 1.8f, 35 + v, 1700.0f + 250 * v);
  for (float& x : s) x = Drive(x, 1.8f);
  return Finish(s, 0.8f);
}

// A door: a heavy wooden clunk, a latch's knock and a short iron ring.
std::vector<float> Door(int) {
  std::vector<float> s(Frames(0.7f));
  Thump(s, 0, 110, 55, 0.03f, 0.13f, 0.8f);
  Thump(s, 0, 520, 330, 0.02f, 0.06f, 0.35f);  // the wood's knock
  Crumble(s, 0, 0.06f, 2500, 0, 0.5f, 41);
  Crack(s, 0, 0.04f, 1.6f, 43, 1500);
  Thump(s, 0.11f, 180, 70, 0.02f, 0.1f, 0.55f);
  Crack(s, 0.11f, 0.03f, 1.2f, 44, 2400);  // the latch
  for (size_t i = Frames(0.11f); i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate - 0.11f;
    s[i] += 0.12f * (Sine(310 * t) + 0.6f * Sine(742 * t) + 0.4f * Sine(1650 * t)) * Decay(t, 0.18f);
  }
  return Finish(s, 0.8f);
}

// The boss sweeps in: a long, deep whoosh.
std::vector<float> BossWhoosh(int) {
  std::vector<float> s = Whoosh(0.9f, 180, 1400, 2.5f, 0.55f, 51);
  std::vector<float> high = Whoosh(0.9f, 600, 4000, 3.0f, 0.6f, 52);
  for (size_t i = 0; i < s.size(); ++i) s[i] = s[i] + 0.4f * high[i];
  return Finish(s, 0.6f);
}

// The boss's attack begins: stone starts to give, a rumble swelling under crumbling grit.
std::vector<float> StartBreak(int) {
  std::vector<float> s(Frames(1.1f));
  Noise noise(61);
  OnePole lp;
  lp.Cutoff(160);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    s[i] = 2.5f * lp.Lp(noise.Next()) * Swell(t, 0.7f, 0.85f, 0.25f);
  }
  Crumble(s, 0.2f, 0.9f, 1800, 30, 0.35f, 62, 0.3f);  // the grit creeps in
  return Finish(s, 0.4f);  // the strike comes at its height: it leaves that the room
}

// The strike: a deep smash and the stone crumbling after it.
std::vector<float> Break(int) {
  std::vector<float> s(Frames(1.6f));
  Thump(s, 0, 90, 36, 0.08f, 0.28f, 0.8f);
  Crumble(s, 0, 0.45f, 3500, 0, 0.9f, 71);
  Crumble(s, 0.05f, 1.5f, 2000, 60, 0.6f, 72);
  Crack(s, 0, 0.05f, 1.8f, 73, 1800);
  Crack(s, 0.09f, 0.04f, 1.0f, 74, 2600);  // stone splitting after the blow
  for (float& x : s) x = Drive(x, 1.5f);
  return Finish(s, 0.65f);
}

// A trap springs: iron spikes scrape out of the floor and bite.
std::vector<float> Trap(int) {
  std::vector<float> s(Frames(0.6f));
  Thump(s, 0, 160, 60, 0.02f, 0.09f, 0.7f);
  Crack(s, 0, 0.02f, 1.0f, 111, 2200);
  // the scrape: noise through a band-pass sliding down, with a metallic ring under it
  Noise noise(112);
  Svf scrape;
  Phase ring;
  for (size_t i = 0; i < Frames(0.35f); ++i) {
    const float t = static_cast<float>(i) / kRate;
    scrape.Set(3200.0f - 3000.0f * t, 4.0f);
    s[i] += (0.7f * scrape.Bp(noise.Next()) + 0.2f * Sine(ring.Advance(1320))) * Swell(t, 0.01f, 0.12f, 0.23f);
  }
  Crack(s, 0.12f, 0.015f, 0.7f, 113, 2800);  // the points bite
  for (float& x : s) x = Drive(x, 1.5f);
  return Finish(s, 0.75f);
}

// A shooter fires: a crossbow's string twangs (a plucked string, Karplus-Strong) and its bolt
// hisses away.
std::vector<float> Shoot(int) {
  std::vector<float> s = Whoosh(0.35f, 3000, 900, 2.0f, 0.15f, 101);
  for (float& x : s) x *= 0.5f;
  Noise noise(102);
  std::vector<float> string(static_cast<size_t>(kRate / 140.0f));  // one period of the string
  for (float& x : string) x = noise.Next();
  float last = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    float& x = string[i % string.size()];
    const float next = 0.5f * (x + last) * 0.97f;  // each pass round the string dulls and fades it
    last = x;
    x = next;
    s[i] += 0.8f * next * std::min(1.0f, static_cast<float>(i) / 24.0f);
  }
  Thump(s, 0, 260, 120, 0.01f, 0.04f, 0.4f);
  return Finish(s, 0.55f);
}

// Buttons: a soft click, a tiny wooden tick.
std::vector<float> Click(int) {
  std::vector<float> s(Frames(0.06f));
  Noise noise(81);
  Svf f;
  f.Set(2200, 3);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    s[i] = (0.6f * f.Bp(noise.Next()) + 0.5f * Sine(1500 * t)) * Decay(t, 0.008f);
  }
  return Finish(s, 0.35f);
}

// Play: a click and a warm two-note call upwards.
std::vector<float> Play(int) {
  std::vector<float> s = Click(0);
  s.resize(Frames(0.5f));
  for (int n = 0; n < 2; ++n) {
    const float at = 0.03f + 0.08f * n, hz = NoteHz(n ? 79.0f : 72.0f);
    for (size_t i = Frames(at); i < s.size(); ++i) {
      const float t = static_cast<float>(i) / kRate - at;
      s[i] += 0.5f * (Sine(hz * t) + 0.3f * Sine(2 * hz * t)) * Pluck(t, 0.004f, 0.12f);
    }
  }
  return Finish(s, 0.5f);
}

// A purchase: the register's drawer knocks, and its bell rings twice.
std::vector<float> Purchase(int) {
  std::vector<float> s(Frames(1.3f));
  Crumble(s, 0, 0.05f, 3000, 0, 0.7f, 91);
  Thump(s, 0, 220, 120, 0.01f, 0.05f, 0.5f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    if (t > 0.07f) s[i] += 0.7f * Bell(t - 0.07f, NoteHz(93), 0.25f);
    if (t > 0.16f) s[i] += 0.8f * Bell(t - 0.16f, NoteHz(100), 0.35f);
  }
  return Finish(s, 0.6f);
}

// Stingers: short phrases over the music that mark the moments a run turns on.

// A note of a brass-like voice: saws through a filter that opens on the strike.
void Brass(std::vector<float>& out, float at, float midi, float length, float gain) {
  const float hz = NoteHz(midi);
  Phase a, b;
  OnePole lp;
  const size_t start = Frames(at), end = std::min(out.size(), start + Frames(length));
  for (size_t i = start; i < end; ++i) {
    const float t = static_cast<float>(i - start) / kRate;
    if ((i - start) % 16 == 0) lp.Cutoff(500.0f + 3500.0f * Decay(t, 0.12f));
    const float x = 0.5f * (Saw(a.Advance(hz * 0.996f), hz * 0.996f / kRate) + Saw(b.Advance(hz * 1.004f), hz * 1.004f / kRate));
    out[i] += gain * lp.Lp(x) * Swell(t, 0.012f, length * 0.5f, length * 0.5f);
  }
}

// The boss's smash: a dark chord struck hard by the band, with a cymbal. It sounds with the
// strike's own crash, which carries the blow, and comes in just after it, out of its way.
std::vector<float> StingSmash(int) {
  constexpr float kAfter = 0.09f;
  std::vector<float> s(Frames(1.7f));
  Crack(s, kAfter, 0.03f, 0.8f, 121, 1600);
  for (float note : {50.0f, 53.0f, 57.0f, 62.0f}) Brass(s, kAfter, note, 1.1f, 0.3f);  // D minor
  Crumble(s, kAfter, 1.2f, 5000, 0, 0.25f, 122, 0.001f);  // the cymbal
  for (float& x : s) x = Drive(x, 1.4f);
  return Finish(s, 0.4f);
}

// A death: a falling phrase, minor and final. It sounds with the hit, which carries the blow.
std::vector<float> StingDeath(int) {
  std::vector<float> s(Frames(1.7f));
  Crack(s, 0, 0.03f, 0.8f, 131, 1800);
  const float notes[] = {69, 68, 65, 62};  // A, G#, F, D: down through a diminished fall
  for (int n = 0; n < 4; ++n) Brass(s, 0.16f * n, notes[n], n == 3 ? 1.0f : 0.22f, 0.35f);
  Brass(s, 0.48f, 50, 1.0f, 0.3f);
  for (float& x : s) x = Drive(x, 1.3f);
  return Finish(s, 0.6f);
}

// A continue: a rising call, bright and major, that sends the runner on.
std::vector<float> StingContinue(int) {
  std::vector<float> s(Frames(1.3f));
  const float notes[] = {67, 71, 74, 79};  // G major, up to the octave
  for (int n = 0; n < 4; ++n) Brass(s, 0.09f * n, notes[n], n == 3 ? 0.8f : 0.2f, 0.3f);
  for (size_t i = Frames(0.27f); i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate - 0.27f;
    s[i] += 0.35f * Bell(t, NoteHz(91), 0.3f);
  }
  return Finish(s, 0.65f);
}

// A new best: bells climbing a major arpeggio over two octaves, with a bright shimmer on top,
// quicker and lighter than the continue's call so the run goes on under it.
std::vector<float> StingBest(int) {
  std::vector<float> s(Frames(1.1f));
  const float notes[] = {72, 76, 79, 84, 88};  // C major, up two octaves
  for (int n = 0; n < 5; ++n) {
    const size_t from = Frames(0.07f * static_cast<float>(n));
    for (size_t i = from; i < s.size(); ++i) {
      const float t = static_cast<float>(i - from) / kRate;
      s[i] += (n == 4 ? 0.45f : 0.3f) * Bell(t, NoteHz(notes[n]), n == 4 ? 0.5f : 0.25f);
    }
  }
  for (size_t i = Frames(0.28f); i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate - 0.28f;
    s[i] += 0.2f * Bell(t, NoteHz(100), 0.35f);
  }
  return Finish(s, 0.6f);
}

}  // namespace

const std::vector<EffectRecipe>& EffectRecipes() {
  static const std::vector<EffectRecipe> recipes = {
      // a row of coins climbs a major pentatonic to the sixth, and starts again after a gap
      {"coin", 3, Coin, {0, 2, 4, 7, 9}, 0.45f},          {"diamont", 1, Diamond},     {"powerups", 1, PowerUp},
      {"shield", 1, Shield},      {"LockDoor", 1, Door},       {"hit", 3, Hit},
      {"jump", 3, Jump},          {"move", 3, Move},           {"swosh", 1, BossWhoosh},
      {"startBreak", 1, StartBreak}, {"break", 1, Break},      {"shoot", 1, Shoot},      {"buttonPress", 1, Click},
      {"play", 1, Play},          {"Purchase", 1, Purchase},   {"trap", 1, Trap},
      {"stingSmash", 1, StingSmash}, {"stingDeath", 1, StingDeath}, {"stingContinue", 1, StingContinue},
      {"stingBest", 1, StingBest},
  };
  return recipes;
}

}  // namespace content
