#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace content {

// The instruments a track plays with, so that each run track has a sound of its own.
struct Palette {
  enum Voice { kPluck, kReed, kSupersaw, kBell };
  Voice lead = kPluck;     // the melody's instrument
  Voice arp = kReed;       // the arpeggio's
  float bassDrive = 1.0f;  // saturation of the bass: the harmonics a small speaker still plays
  float bassOpen = 1600;   // how far above its floor the bass's filter opens on each pluck, in Hz
  float hatGain = 1.0f;
  float leadGain = 0.42f, arpGain = 0.15f;
  float glue = 1.0f;       // the bus's saturation: more is denser and louder
  float low = 1.0f;        // the kick's and the sub's level
};

// How one music track goes: its tempo and length, its key and chords, its drum and bass
// grooves, and which layers play in which section.
struct TrackStyle {
  const char* name;
  float bpm;
  int bars;                 // the loop's length; the track repeats exactly only after all of them
  int root;                 // the key's root, as a MIDI note
  int scale[7];             // semitones of the mode's degrees above the root
  int chords[8];            // the chord of each bar (a scale degree, 0-6), cycling
  int chordCount;
  const char* kick;         // 16 steps per bar: 'x' hit, '.' rest
  const char* snare;
  const char* hat;          // 'x' closed, 'o' open
  const char* bass;         // 'r' root, 'o' octave up, 'f' fifth, '.' rest
  const char* arp;          // 'x' next note of the chord's arpeggio
  float swing;              // how late the off 16ths fall, as a fraction of a step
  uint32_t seed;            // the melody's dice
  bool calm;                // the menu: pad, bells and drone instead of a band
  Palette palette = {};
};

// A small procedural composer: it lays out a track's notes bar by bar and renders them to a
// seamless stereo loop. Every note that rings past the loop's end wraps round to its start, so
// the seam is inaudible.
class MusicComposer {
 public:
  // Interleaved stereo at 48 kHz, exactly bars * 4 beats long.
  static std::vector<float> Compose(const TrackStyle& style);
  // The melody alone, at the level it has in the whole track (silence for a track without one):
  // what the mix is measured against.
  static std::vector<float> ComposeLead(const TrackStyle& style);

  // The game's four tracks: "menu", "playing_1", "playing_2", "playing_3".
  static const std::vector<TrackStyle>& Tracks();

  // One track composed a few bars at a time, for a thread that must not stop for long; the
  // loop it gives is the one Compose gives.
  class Session {
   public:
    explicit Session(const TrackStyle& style);
    ~Session();
    // Lays out up to that many more bars; true once every bar is laid.
    bool Step(int bars);
    // The loop (laying out whatever bars are left first).
    std::vector<float> Finish();

   private:
    struct Work;
    std::unique_ptr<Work> work;
  };
};

}  // namespace content
