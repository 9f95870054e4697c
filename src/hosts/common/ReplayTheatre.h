#pragma once
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bot/Replay.h"
#include "bot/ReplayPlayer.h"

namespace engine {
class World;
}

namespace hosts {

class ReplayTheatreSound;

// A recording played in a world of its own, to watch: it plays and pauses, at half, normal or
// double speed, and seeks to any frame. A world's whole state (its scene, routines, physics,
// random source, stored files) cannot be copied cheaply and exactly, so a seek plays the
// recording forward without drawing: from where it stands when the frame lies ahead, from the
// start (a fresh world) when it lies behind.
//
//     ReplayTheatre theatre(std::move(replay), scratchFolder);
//     theatre.Start(error);              // the world, at frame 0
//     each host frame: theatre.Advance(realSeconds), then draw theatre.world()
//     a scrub: theatre.Seek(theatre.FrameAt(seconds), error)
class ReplayTheatre {
 public:
  // `scratch` is a folder of the theatre's own: its world's stored files live there, and it is
  // emptied and filled again with the recording's files whenever the world is made anew.
  ReplayTheatre(bot::Replay replay, std::string scratch);
  ~ReplayTheatre();
  ReplayTheatre(const ReplayTheatre&) = delete;
  ReplayTheatre& operator=(const ReplayTheatre&) = delete;

  // Makes the world at frame 0, paused; false with a message when the folder cannot be set up.
  bool Start(std::string& error);
  // Where the recorded world's sound goes (it outlives the theatre), set before Start; without
  // one the world plays on silent. It is heard while the recording plays at 1x, and never
  // while paused, at another speed or in a seek.
  void SetSound(ReplayTheatreSound* sound) { heard = sound; }

  engine::World& world() { return *game; }
  const bot::Replay& recording() const { return player.recording(); }

  // Frames played so far (the next to play is this one), and the recording's whole length.
  uint64_t frame() const { return played; }
  uint64_t frames() const { return player.recording().frames; }
  bool AtEnd() const { return played >= frames(); }

  // Seconds of play before a frame, as the recording timed them, and the frame a time falls in.
  double TimeAt(uint64_t frame) const;
  uint64_t FrameAt(double seconds) const;
  double duration() const { return TimeAt(frames()); }

  // Playing, the recording's frames follow the real time at the speed chosen; at its end it
  // pauses. Play at the end starts it again from the beginning.
  bool playing() const { return isPlaying; }
  void Play(std::string& error);
  void Pause();
  void TogglePlay(std::string& error);
  static constexpr double kSpeeds[] = {0.5, 1.0, 2.0};
  double speed() const { return kSpeeds[speedIndex]; }
  // The next speed, from 2x back to 0.5x.
  void NextSpeed() { speedIndex = (speedIndex + 1) % std::size(kSpeeds); }
  // One of kSpeeds; false (and no change) for any other.
  bool SetSpeed(double s);

  // A host frame of `realSeconds`: while playing, the recorded frames whose time has come, at
  // most kMostFramesPerAdvance of them (a stall does not become a seek).
  void Advance(double realSeconds);
  static constexpr uint64_t kMostFramesPerAdvance = 12;

  // Puts the world at `target` (clamped to the recording's end) without drawing; false with a
  // message when the world had to be made anew and could not be.
  bool Seek(uint64_t target, std::string& error);

  // How many frames seeks have played since the theatre started (for the benchmark).
  uint64_t framesSimulated() const { return simulated; }

 private:
  bool Rebuild(std::string& error);
  void Step();

  std::string scratch;
  bot::ReplayPlayer player;
  std::unique_ptr<engine::World> game;
  ReplayTheatreSound* heard = nullptr;
  // where the frame time changes: from frame `frame` on each frame takes `dt`, and it begins
  // `start` seconds in
  struct Stretch {
    uint64_t frame;
    double dt;
    double start;
  };
  std::vector<Stretch> stretches;
  uint64_t played = 0;
  uint64_t simulated = 0;
  double owed = 0;  // real time at speed not yet spent on frames
  bool isPlaying = false;
  size_t speedIndex = 1;
};

}  // namespace hosts
