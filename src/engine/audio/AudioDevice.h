#pragma once

namespace engine {

// Where the mixer's output goes. A device that owns a thread (SDL's callback, the browser's
// audio worklet) pulls from the mixer by itself; the null device renders on the game's thread.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Once a frame on the game's thread, with the frame's real seconds, after the frame's commands
  // are sent.
  virtual void Advance(double /*realSeconds*/) {}
  // A short name for the log ("null", "sdl").
  virtual const char* name() const = 0;
};

}  // namespace engine
