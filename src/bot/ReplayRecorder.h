#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "bot/ReplayWriter.h"

namespace engine {
class Input;
class World;
}  // namespace engine

namespace bot {

// Records a session as it is played: a host starts it on the world it has just made, before
// the scene is built, and captures each frame's input right before the frame runs. Presses of
// on-screen controls that do not come through touches (the bot's) are noted as they are made.
//
// For a host, the whole of it is:
//     recorder.Start(world, seed, ReplayRecorder::NextPath(dataDir), error);  // once
//     recorder.Capture(world.input(), seconds);                               // each frame
//     recorder.Finish();                                                      // at the end
class ReplayRecorder {
 public:
  ReplayRecorder() = default;
  ~ReplayRecorder() { Finish(); }
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  bool Start(engine::World& world, uint64_t seed, const std::string& path, std::string& error);
  void Capture(const engine::Input& input, double dt);
  void Press(std::string_view control);
  // The player left the game, and it paused (PlayerControls::Leave).
  void Leave();
  // Puts what is recorded so far into the file with a checkpoint, so that the file plays
  // back to here even if the session never finishes (a host whose process can be ended
  // without notice calls it when that is likely); false when the file could not be written.
  bool Flush();
  // Writes the closing line; false when the file could not be written.
  bool Finish();

  bool recording() const { return writer.open(); }
  uint64_t frames() const { return frame; }
  ReplayWriter& file() { return writer; }

  // Seconds of play between checkpoints.
  static constexpr double kCheckpointSeconds = 5.0;

  // Where a host keeps its recordings: DATA/replays, the newest `keep` of them and at most
  // `totalBytes` in all (older ones are removed to make room). The path for the next one, or
  // "" when the folder cannot be made.
  static std::string NextPath(const std::string& dataDir, int keep = 5, uint64_t totalBytes = 32u << 20);

 private:
  ReplayWriter writer;
  uint64_t frame = 0;
  double lastDt = -1;
  double sinceCheckpoint = 0;
  int width = 0, height = 0;
  engine::Input::SafeInsets safe;
};

}  // namespace bot
