#include "content/MusicComposer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/Synth.h"

namespace content {

using namespace synth;

namespace {

// A stereo loop being written: every write wraps round the end.
struct Loop {
  // Left and right samples alternate, so frame i sits at 2 * i and 2 * i + 1 and the vector holds
  // twice as many floats as there are frames. The writers take positions modulo frames, which must
  // therefore not be zero.
  std::vector<float> lr;
  size_t frames;
  explicit Loop(size_t n) : lr(2 * n, 0.0f), frames(n) {}
  void Add(size_t at, float l, float r) {
    const size_t i = at % frames;
    lr[2 * i] += l;
    lr[2 * i + 1] += r;
  }
  // a mono note at a gain and a pan, wrapping round the end
  void AddMono(size_t at, const std::vector<float>& note, float gainL, float gainR) {
    // The note is copied in runs that stop at the loop's end, so the inner loop needs no modulo.
    // With 10 frames, a 5-sample note at frame 8 writes 2 samples at 8 and 9, then 3 from frame 0.
    // A note longer than the loop simply goes round again.
    size_t i = at % frames, k = 0;
    while (k < note.size()) {
      const size_t run = std::min(note.size() - k, frames - i);
      float* out = &lr[2 * i];
      for (size_t j = 0; j < run; ++j) {
        out[2 * j] += note[k + j] * gainL;
        out[2 * j + 1] += note[k + j] * gainR;
      }
      k += run;
      i = 0;
    }
  }
  // The note is itself interleaved, so its length in frames is half its size. One gain serves both
  // sides, as the note already carries its own panning.
  void AddStereo(size_t at, const std::vector<float>& note, float gain) {
    size_t i = at % frames, k = 0;
    const size_t n = note.size() / 2;
    while (k < n) {
      const size_t run = std::min(n - k, frames - i);
      float* out = &lr[2 * i];
      const float* in = &note[2 * k];
      for (size_t j = 0; j < 2 * run; ++j) out[j] += in[j] * gain;
      k += run;
      i = 0;
    }
  }
};

// Pan runs from -1 (left) to 1 (right); beyond that one of the two roots would be of a negative
// number. The squares of both gains add up to 1, so a note keeps its power wherever it is placed:
// the centre gives about 0.707 on each side.
float PanL(float pan) { return std::sqrt(0.5f * (1.0f - pan)); }
float PanR(float pan) { return std::sqrt(0.5f * (1.0f + pan)); }

// the note of a scale degree (any integer; 7 is the octave) above the key's root
int Degree(const TrackStyle& s, int degree) {
  // Plain integer division rounds towards zero, which would leave a negative index into the scale,
  // so negative degrees are rounded down by hand. Degree -1 gives octave -1 and d = 6, the seventh
  // degree one octave lower. Degree 9 on root 57 with a third of 3 semitones gives 57 + 12 + 3 =
  // 72.
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  const int d = degree - 7 * octave;
  return s.root + 12 * octave + s.scale[d];
}

constexpr float kOpeningLow = 0.6f, kOpeningArp = 1.6f;

float Peak(const std::vector<float>& v) {
  float top = 0;
  for (float x : v) top = std::max(top, std::fabs(x));
  return top;
}

class Renderer {
 public:
  // the bus's scale into its glue, and after it
  struct Gains {
    float into = 1, out = 1;
  };

  // leadOnly: the melody alone, for measuring where it sits in the whole
  Renderer(const TrackStyle& s, bool leadOnly = false)
      : style(s),
        leadOnly(leadOnly),
        stepFrames(60.0 / s.bpm / 4.0 * kRate),
        frames(static_cast<size_t>(std::llround(stepFrames * 16.0 * s.bars))),
        mix(frames),
        echo(frames),
        dice(s.seed) {}

  // Renders the loop; given gains are used for the bus instead of its own (so a part alone
  // sits as it does in the whole), and the ones used are kept in used.
  std::vector<float> Render(const Gains* given = nullptr, Gains* used = nullptr) {
    Bars(0, style.bars);
    return Finish(given, used);
  }

  // Lays out bars [from, to), in order.
  void Bars(int from, int to) {
    for (int bar = from; bar < to; ++bar) Bar(bar);
  }
  int bars() const { return style.bars; }

  // Once every bar is laid: the echo and the bus, and the loop that comes of them.
  std::vector<float> Finish(const Gains* given = nullptr, Gains* used = nullptr) {
    // the echo bus comes back in dotted eighths, ping-ponging, wrapping round the loop
    const size_t delay = static_cast<size_t>(stepFrames * 3);
    std::vector<float> echoMono(frames);
    for (size_t i = 0; i < frames; ++i) echoMono[i] = 0.5f * (echo.lr[2 * i] + echo.lr[2 * i + 1]);
    for (int tap = 1; tap <= 3; ++tap) {
      const float g = std::pow(0.42f, static_cast<float>(tap));
      const bool left = tap % 2 == 1;
      mix.AddMono(tap * delay, echoMono, left ? g : 0.3f * g, left ? 0.3f * g : g);
    }
    for (size_t i = 0; i < 2 * frames; ++i) mix.lr[i] += echo.lr[i];
    // a run track is glued on its bus: its peaks (the kick on the bass) give a little, so the
    // whole sits as loud as the menu on a phone without clipping
    const float glue = style.palette.glue;
    Gains gains;
    if (glue > 1.0f) {
      const float peak = Peak(mix.lr);
      gains.into = given ? given->into : peak > 0 ? 1.0f / peak : 1.0f;
      for (float& x : mix.lr) x = Drive(x * gains.into, glue);
    }
    const float peak = Peak(mix.lr);
    gains.out = given ? given->out : peak > 0 ? 0.72f / peak : 1.0f;
    for (float& x : mix.lr) x *= gains.out;
    if (used) *used = gains;
    return std::move(mix.lr);
  }

 private:
  size_t StepAt(int bar, int step) const {
    // The position is worked out from the start of the track and cut to a whole frame at the end,
    // so rounding never builds up from step to step. Swing delays odd steps only: 0.12 at 132 bpm
    // is about 655 frames, near 14 ms.
    double at = (bar * 16 + step) * stepFrames;
    if (step % 2 == 1) at += style.swing * stepFrames;
    return static_cast<size_t>(at);
  }

  // which layers play in a bar: the loop builds up, breaks down and builds again
  struct Layers {
    bool kick, snare, hats, bass, arp, lead, pad;
  };
  Layers LayersOf(int bar) const {
    const int section = bar / 4;
    switch (section % 5) {
      case 0: return {true, false, true, true, true, false, true};
      case 1: return {true, true, true, true, true, false, false};
      case 2: return {true, true, true, true, false, true, true};
      case 3: return {false, true, true, true, true, true, true};
      default: return {true, true, true, true, true, true, false};
    }
  }

  void Bar(int bar) {
    const int chord = style.chords[bar % style.chordCount];
    if (style.calm) return leadOnly ? void() : CalmBar(bar, chord);
    const Layers on = LayersOf(bar);
    if (leadOnly) return on.lead ? Lead(bar, chord) : void();
    // A run starts its track from the top at every life, so the opening is what a player hears
    // most: it leans on the arpeggio more than on the kick and the bass.
    const bool opening = bar < 4;
    const bool fill = bar % 4 == 3 && (bar / 4) % 2 == 1;
    for (int step = 0; step < 16; ++step) {
      const size_t at = StepAt(bar, step);
      if (on.kick && style.kick[step] == 'x') Kick(at, style.palette.low * (opening ? kOpeningLow : 1.0f));
      const bool roll = fill && step >= 12;
      if ((on.snare && style.snare[step] == 'x') || roll) Snare(at, roll ? 0.45f + 0.12f * (step - 12) : 0.9f);
      if (on.hats && style.hat[step] != '.')
        Hat(at, style.hat[step] == 'o', (step % 4 == 2 ? 0.55f : 0.36f) * style.palette.hatGain);
      if (on.bass && style.bass[step] != '.') {
        const int root = Degree(style, chord) - 24;
        const int note = style.bass[step] == 'o' ? root + 12 : style.bass[step] == 'f' ? Degree(style, chord + 4) - 24 : root;
        Bass(at, static_cast<size_t>(stepFrames * 0.9), note, opening ? kOpeningLow : 1.0f);
      }
      if (on.arp && style.arp[step] == 'x') {
        const int tones[] = {0, 2, 4, 7, 4, 2};
        Arp(at, Degree(style, chord + tones[arpIndex++ % 6]) + 12, opening ? kOpeningArp : 1.0f);
      }
    }
    if (on.pad) Pad(StepAt(bar, 0), static_cast<size_t>(stepFrames * 16), chord, 0.22f);
    if (on.lead) Lead(bar, chord);
  }

  // A melody bar: a rhythm from a few shapes, notes walking the scale and landing on the chord.
  void Lead(int bar, int chord) {
    static const char* rhythms[] = {"x..x..x.x...x...", "x...x.x...x.x...", "x.x.x...x..x.x..", "x.....x.x.x.x..."};
    const char* rhythm = rhythms[dice.NextU() % 4];
    for (int step = 0; step < 16; ++step) {
      if (rhythm[step] != 'x') continue;
      if (step % 4 == 0) leadDegree = chord + 2 * static_cast<int>(dice.NextU() % 3);  // a chord tone on the beat
      else leadDegree += static_cast<int>(dice.NextU() % 5) - 2;
      leadDegree = std::clamp(leadDegree, 2, 11);
      int length = 1;
      while (step + length < 16 && rhythm[step + length] != 'x') ++length;
      LeadNote(StepAt(bar, step), static_cast<size_t>(stepFrames * std::min(length, 3)), Degree(style, leadDegree) + 12,
               style.palette.leadGain);
    }
  }

  // The menu: a slow pad, a drone and a few bell notes drifting over it.
  void CalmBar(int bar, int chord) {
    Pad(StepAt(bar, 0), static_cast<size_t>(stepFrames * 16), chord, 0.32f);
    Drone(StepAt(bar, 0), static_cast<size_t>(stepFrames * 16), Degree(style, 0) - 24);
    if (bar % 2 == 1) Kick(StepAt(bar, 0), 0.35f), Kick(StepAt(bar, 6), 0.25f);  // a distant heartbeat
    for (int step = 0; step < 16; step += 2) {
      // A bell sounds on 22 in 100 even steps during the first four bars and on 38 in 100 after
      // that. A skipped step draws one number, a sounding one three (chance, degree, pan), so
      // changing a draw alters everything that follows it.
      if (dice.NextU() % 100 >= (bar < 4 ? 22u : 38u)) continue;
      const int degree = chord + static_cast<int>(dice.NextU() % 8);
      Chime(StepAt(bar, step), Degree(style, degree) + 12, 0.22f);
    }
  }

  // Each distinct note is rendered once and its copies are mixed in: a sampler of its own
  // notes, which keeps a whole track's synthesis to a few dozen milliseconds.
  template <class Make>
  const std::vector<float>& Note(uint64_t key, Make make) {
    // The key must hold whatever changes the sound within one track, or a different note would be
    // answered with the first one rendered. Gain and pan stay out of it because they are applied
    // while mixing. The reference stays valid as later notes are added, since a map does not move
    // its elements.
    auto it = notes.find(key);
    if (it == notes.end()) it = notes.emplace(key, make()).first;
    return it->second;
  }
  static uint64_t Key(int instrument, int note, size_t length) {
    // The instrument takes the top 8 bits, the note the next 8 and the length the lower 48.
    // Masking the note keeps a negative one from spilling its sign bits over the instrument.
    return (static_cast<uint64_t>(instrument) << 56) | (static_cast<uint64_t>(note & 0xFF) << 48) | length;
  }

  void Kick(size_t at, float gain) {
    const auto& n = Note(Key(1, 0, 0), [] {
      std::vector<float> v(Frames(0.32f));
      Phase phase;
      for (size_t i = 0; i < v.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        v[i] = 0.9f * Sine(phase.Advance(46.0f + 110.0f * Decay(t, 0.03f))) * Decay(t, 0.12f) * std::min(1.0f, t / 0.0015f);
      }
      return v;
    });
    mix.AddMono(at, n, 0.85f * gain, 0.85f * gain);
  }
  void Snare(size_t at, float gain) {
    const auto& n = Note(Key(2, 0, 0), [] {
      std::vector<float> v(Frames(0.2f));
      Noise noise(17);
      OnePole hp;
      hp.Cutoff(1200);
      Phase phase;
      for (size_t i = 0; i < v.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        v[i] = (0.55f * hp.Hp(noise.Next()) * Decay(t, 0.06f) + 0.4f * Sine(phase.Advance(185)) * Decay(t, 0.03f)) *
               std::min(1.0f, t / 0.001f);
      }
      return v;
    });
    mix.AddMono(at, n, gain * PanL(0.1f), gain * PanR(0.1f));
  }
  void Hat(size_t at, bool open, float gain) {
    const auto& n = Note(Key(3, open, 0), [open] {
      std::vector<float> v(Frames(open ? 0.3f : 0.08f));
      Noise noise(open ? 29 : 31);
      OnePole a, b;
      a.Cutoff(6000);
      b.Cutoff(6000);
      const float decay = open ? 0.09f : 0.018f;
      for (size_t i = 0; i < v.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        v[i] = b.Hp(a.Hp(noise.Next())) * Decay(t, decay) * std::min(1.0f, t / 0.0005f);
      }
      return v;
    });
    mix.AddMono(at, n, gain * PanL(0.35f), gain * PanR(0.35f));
  }
  // a saw and a sub through a low-pass that closes after each pluck, saturated so that its
  // harmonics carry the line where a phone's speaker has no bass
  void Bass(size_t at, size_t length, int note, float gain) {
    const Palette& p = style.palette;
    const auto& n = Note(Key(4, note, length), [note, length, &p] {
      const float hz = NoteHz(static_cast<float>(note));
      Phase saw, sub;
      OnePole lp;
      const size_t tail = Frames(0.02f);
      std::vector<float> v(length + tail);
      for (size_t i = 0; i < v.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        if (i % 16 == 0) lp.Cutoff(220.0f + p.bassOpen * Decay(t, 0.06f));
        const float raw = Saw(saw.Advance(hz), hz / kRate);
        const float edge = p.bassDrive > 1.0f ? Drive(lp.Lp(raw), p.bassDrive) : lp.Lp(raw);
        const float body = edge * 0.6f + 0.5f * p.low * Sine(sub.Advance(hz));
        const float env = std::min(1.0f, t / 0.003f) *
                          (i < length ? 1.0f : 1.0f - static_cast<float>(i - length) / static_cast<float>(tail));
        v[i] = 0.5f * body * env;
      }
      return v;
    });
    mix.AddMono(at, n, gain, gain);
  }
  // One note of a melodic instrument: held for length frames, ringing on through its release.
  static std::vector<float> Tone(Palette::Voice kind, float hz, size_t length, float decay, float release) {
    Phase a, b, c;
    OnePole lp;
    lp.Cutoff(kind == Palette::kSupersaw ? 6500.0f : kind == Palette::kReed ? 3600.0f : 4800.0f);
    const size_t tail = Frames(release);
    std::vector<float> v(length + tail);
    for (size_t i = 0; i < v.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float f = hz * (1.0f + 0.003f * Sine(5.0f * t) * std::min(1.0f, t / 0.3f));
      float x = 0;
      switch (kind) {
        case Palette::kPluck: {  // a soft triangle with a little saw
          const float tri = 1.0f - 4.0f * std::fabs(a.Advance(f) - 0.5f);
          x = 0.7f * tri + 0.3f * Saw(b.Advance(f * 1.004f), f * 1.004f / kRate);
          break;
        }
        case Palette::kReed:  // a hollow square
          x = 0.8f * Square(a.Advance(f), f / kRate) + 0.2f * Saw(b.Advance(f * 1.003f), f * 1.003f / kRate);
          break;
        case Palette::kSupersaw:  // three saws beating against each other
          x = 0.45f * (Saw(a.Advance(f * 0.993f), f * 0.993f / kRate) + Saw(b.Advance(f), f / kRate) +
                       Saw(c.Advance(f * 1.007f), f * 1.007f / kRate));
          break;
        case Palette::kBell: {  // two-operator FM: bright on the strike, mellowing as it rings
          const float index = 0.12f + 0.35f * Decay(t, 0.12f);
          x = Sine(a.Advance(f) + index * Sine(b.Advance(2.0f * f)));
          break;
        }
      }
      const float attack = kind == Palette::kBell ? 0.002f : 0.006f;
      const float env = synth::Pluck(t, attack, decay) *
                        (i < length ? 1.0f : 1.0f - static_cast<float>(i - length) / static_cast<float>(tail));
      v[i] = lp.Lp(x) * env;
    }
    return v;
  }
  // the arpeggio: a short pluck of the palette's voice, into the echo
  void Arp(size_t at, int note, float gain) {
    const Palette& p = style.palette;
    const auto& n = Note(Key(5, note, 0), [note, &p] {
      std::vector<float> v = Tone(p.arp, NoteHz(static_cast<float>(note)), Frames(0.12f), 0.07f, 0.1f);
      for (float& x : v) x *= p.arpGain;
      return v;
    });
    const float pan = (arpIndex % 2) ? -0.4f : 0.4f;
    echo.AddMono(at, n, gain * PanL(pan), gain * PanR(pan));
  }
  // the lead, into the echo
  void LeadNote(size_t at, size_t length, int note, float gain) {
    const Palette& p = style.palette;
    const auto& n = Note(Key(6, note, length), [note, length, &p] {
      return Tone(p.lead, NoteHz(static_cast<float>(note)), length, p.lead == Palette::kBell ? 0.25f : 0.35f, 0.15f);
    });
    echo.AddMono(at, n, gain * PanL(-0.15f), gain * PanR(-0.15f));
  }
  // a chord held for the bar: four soft voices spread across, each detuned against itself
  void Pad(size_t at, size_t length, int chord, float gain) {
    const int pitches[] = {Degree(style, chord), Degree(style, chord + 2), Degree(style, chord + 4), Degree(style, chord + 6)};
    const float attack = style.calm ? 0.8f : 0.3f, release = style.calm ? 1.2f : 0.4f;
    const auto& n = Note(Key(7, chord, length), [&] {
      std::vector<float> v(2 * (length + Frames(release)), 0.0f);
      const float len = static_cast<float>(length) / kRate;
      for (int k = 0; k < 4; ++k) {
        const float hz = NoteHz(static_cast<float>(pitches[k]));
        // two detuned sines turned sample by sample as phasors (no table look-ups: the pads are
        // most of a calm track's cost), the lower one's octave from the double angle
        const double wa = kTau * hz * 0.997 / kRate, wb = kTau * hz * 1.003 / kRate;
        const float ca = static_cast<float>(std::cos(wa)), sa = static_cast<float>(std::sin(wa));
        const float cb = static_cast<float>(std::cos(wb)), sb = static_cast<float>(std::sin(wb));
        float xa = 1, ya = 0, xb = 1, yb = 0;
        const float pan = -0.5f + k / 3.0f, voice = (k == 3 ? 0.5f : 0.8f) * 0.5f;
        const float l = PanL(pan) * voice, r = PanR(pan) * voice;
        for (size_t i = 0; i < v.size() / 2; ++i) {
          const float t = static_cast<float>(i) / kRate;
          const float x = (ya + yb + 0.4f * ya * xa) * Swell(t, attack, len, release);
          v[2 * i] += x * l;
          v[2 * i + 1] += x * r;
          const float na = xa * ca - ya * sa, nb = xb * cb - yb * sb;
          ya = ya * ca + xa * sa;
          yb = yb * cb + xb * sb;
          xa = na;
          xb = nb;
          if ((i & 4095) == 4095) {  // rounding would slowly change the amplitude
            const float ga = 1.0f / std::sqrt(xa * xa + ya * ya), gb = 1.0f / std::sqrt(xb * xb + yb * yb);
            xa *= ga, ya *= ga, xb *= gb, yb *= gb;
          }
        }
      }
      return v;
    });
    mix.AddStereo(at, n, gain);
  }
  void Drone(size_t at, size_t length, int note) {
    const auto& n = Note(Key(8, note, length), [note, length] {
      const float hz = NoteHz(static_cast<float>(note));
      Phase p;
      Noise noise(41);
      OnePole wind;
      wind.Cutoff(400);
      std::vector<float> v(length + Frames(1.0f));
      const float len = static_cast<float>(length) / kRate;
      for (size_t i = 0; i < v.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = Swell(t, 1.0f, len, 1.0f);
        v[i] = env * (0.22f * Sine(p.Advance(hz)) + 0.35f * wind.Lp(noise.Next()) * (0.6f + 0.4f * Sine(0.25f * t)));
      }
      return v;
    });
    mix.AddMono(at, n, 1, 1);
  }
  void Chime(size_t at, int note, float gain) {
    const auto& n = Note(Key(9, note, 0), [note] {
      const float hz = NoteHz(static_cast<float>(note));
      std::vector<float> v(Frames(2.0f));
      for (size_t i = 0; i < v.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        v[i] = (Sine(hz * t) + 0.3f * Sine(2.76f * hz * t) * Decay(t, 0.3f)) * Decay(t, 0.7f) * std::min(1.0f, t / 0.003f) *
               (1.0f - t / 2.0f);
      }
      return v;
    });
    const float pan = 0.7f * ((dice.NextU() % 200) / 100.0f - 1.0f);
    echo.AddMono(at, n, gain * PanL(pan), gain * PanR(pan));
  }

  struct Dice {
    uint32_t s;
    // A state of zero would give zeros for ever; the added constant keeps seed 0 away from it and
    // the multiplication spreads neighbouring seeds apart. The same seed yields the same draws, so
    // a track comes out the same each time.
    explicit Dice(uint32_t seed) : s(seed * 747796405u + 2891336453u) {}
    uint32_t NextU() {
      s ^= s << 13;
      s ^= s >> 17;
      s ^= s << 5;
      return s;
    }
  };

  const TrackStyle& style;
  bool leadOnly;
  double stepFrames;
  size_t frames;
  Loop mix, echo;
  Dice dice;
  int arpIndex = 0;
  std::map<uint64_t, std::vector<float>> notes;
  int leadDegree = 7;
};

}  // namespace

struct MusicComposer::Session::Work {
  explicit Work(const TrackStyle& style) : renderer(style) {}
  Renderer renderer;
  int next = 0;
};

MusicComposer::Session::Session(const TrackStyle& style) : work(std::make_unique<Work>(style)) {}
MusicComposer::Session::~Session() = default;

bool MusicComposer::Session::Step(int bars) {
  const int to = std::min(work->renderer.bars(), work->next + std::max(bars, 0));
  work->renderer.Bars(work->next, to);
  work->next = to;
  return work->next == work->renderer.bars();
}

std::vector<float> MusicComposer::Session::Finish() {
  Step(work->renderer.bars());
  return work->renderer.Finish();
}

std::vector<float> MusicComposer::Compose(const TrackStyle& style) { return Renderer(style).Render(); }

std::vector<float> MusicComposer::ComposeLead(const TrackStyle& style) {
  Renderer::Gains gains;
  Renderer(style).Render(nullptr, &gains);
  return Renderer(style, true).Render(&gains);
}

const std::vector<TrackStyle>& MusicComposer::Tracks() {
  // minor modes for a dungeon: aeolian, dorian, phrygian, harmonic minor
  static const std::vector<TrackStyle> tracks = {
      {"menu", 72, 12, 62, {0, 2, 3, 5, 7, 9, 10}, {0, 5, 3, 4}, 4,  // D dorian, slow
       "", "", "", "", "", 0, 7, true},
      {"playing_1", 124, 16, 57, {0, 2, 3, 5, 7, 8, 10}, {0, 5, 2, 6}, 4,  // A minor: i VI III VII
       "x...x...x...x...", "....x.......x...", "..x...x...x...xo", "r.ro.rr.r.ro.r.o", "x.xxx.xxx.xxx.xx", 0.0f, 11, false,
       {Palette::kPluck, Palette::kReed, 2.0f, 2000, 1.3f, 0.6f, 0.26f, 2.0f, 0.7f}},
      {"playing_2", 132, 20, 64, {0, 1, 3, 5, 7, 8, 10}, {0, 5, 6, 0, 3, 5, 1, 6}, 8,  // E phrygian, broken beat
       "x.....x...x.....", "....x.......x..x", "xxxxxxxxxxxxxxxo", "r..r..o.r.f..r.o", "x..x..x.x..x..x.", 0.12f, 23, false,
       {Palette::kReed, Palette::kBell, 2.5f, 2600, 1.3f, 0.45f, 0.22f, 2.2f, 0.75f}},
      {"playing_3", 138, 20, 55, {0, 2, 3, 5, 7, 8, 11}, {0, 5, 3, 4}, 4,  // G harmonic minor, a gallop
       "x..xx...x..xx...", "....x.......x...", "x.xox.xox.xox.xo", "r.rrr.rrf.ffo.oo", "xxx.xxx.xxx.xxx.", 0.0f, 37, false,
       {Palette::kSupersaw, Palette::kSupersaw, 3.0f, 3200, 1.5f, 0.55f, 0.3f, 2.4f, 0.55f}},
  };
  return tracks;
}

}  // namespace content
