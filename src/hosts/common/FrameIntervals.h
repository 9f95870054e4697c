#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace hosts {

// The real intervals between a host's frames, as a player sees them: the time spent inside
// the game's frame callback can look small while the browser or the GPU takes far longer to
// show each frame. Keeps the last two seconds of frames in a fixed ring (no allocation).
class FrameIntervals {
 public:
  static constexpr double kWindowMs = 2000;
  // a display refreshing at 60 Hz shows a frame every this long; an interval of two of them
  // dropped one frame, and so on
  static constexpr double kRefreshMs = 1000.0 / 60;

  struct Figures {
    double intervalMedianMs = 0;
    double intervalP95Ms = 0;
    uint64_t dropped = 0;      // frames the display showed no new picture for
    double callbackMs = 0;     // mean time inside the game's frame
    int frames = 0;            // intervals in the window
  };

  // A frame began at nowMs (any clock in milliseconds) and its callback took callbackMs.
  void Frame(double nowMs, double callbackMs);
  // The figures over the frames of the last two seconds before the newest one.
  Figures Take() const;
  void Reset();

 private:
  struct Sample {
    double at = 0, interval = 0, callback = 0;
  };
  static constexpr std::size_t kCapacity = 512;  // two seconds at up to 240 Hz
  std::array<Sample, kCapacity> ring{};
  std::size_t next = 0, count = 0;
  double lastMs = -1;
};

}  // namespace hosts
