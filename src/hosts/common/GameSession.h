#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "bot/PlayerControls.h"
#include "bot/ReplayRecorder.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "hosts/common/PointerFingers.h"
#include "ui/ReplayShelf.h"

namespace bot {
class Bot;
}
class GameManager;

namespace hosts {

// The game as a window or a page plays it, whatever the events come from: the world and its
// scene, the fingers, the frame on real time, the recording of the session, and what happens
// when the player leaves. A host makes one, turns its events into calls here, and draws.
//
//     GameSession session(config);        // the world
//     session.Resize(width, height);      // its screen, before the recording starts
//     session.Record(path, error);        // optional: into the data folder's replays
//     session.BuildScene();
//     each frame: the events, then session.Frame(seconds), then the drawing
class GameSession {
 public:
  explicit GameSession(const engine::WorldConfig& config);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::World& world() { return *game; }
  PointerFingers& fingers() { return pointers; }
  bot::ReplayRecorder& recorder() { return recording; }

  // The screen in pixels.
  void Resize(int pixelWidth, int pixelHeight);
  // Records the session into `path` (ReplayRecorder::NextPath); before BuildScene. False with
  // a message when it cannot.
  bool Record(const std::string& path, std::string& error);
  // The game's scene, and the badge that shows while the bot plays.
  void BuildScene();

  // A stall (a dragged window, a hidden tab, a breakpoint) counts as this much game time at
  // most, so the runner never leaps ahead through walls it was never shown.
  static constexpr double kLongestFrame = 0.1;
  static double FrameTime(double realSeconds);

  // One frame of the real time since the last: the bot's hands when it plays, the input
  // recorded, the world's frame, and then what the fingers held back.
  void Frame(double realSeconds);

  // The player left (the window lost the focus, the page was hidden): the fingers are let go,
  // and a run under way pauses through the game's own pause, noted in the recording.
  void Leave();
  // Presses an on-screen control as a finger would, noted in the recording; false when it
  // could not be pressed now.
  bool Press(std::string_view control);
  // Hands the run to the bot, or takes it back; true when the bot plays now.
  bool ToggleBot();
  // A run in play and not paused: what leaving would hold.
  bool RunUnderWay() const { return bot::PlayerControls::RunUnderWay(*game); }
  bool botPlays() const { return player != nullptr; }

  // What the menu's replay shelf asked of the host (a recording to watch, a file to open, the
  // last run to save), taken once; the shelf's list is filled here, from the data folder.
  ReplayShelf::Request TakeShelfRequest(std::string& path);
  const std::string& recordingPath() const { return recordingFile; }

 private:
  // At each game over the recording's summary keeps the session's best run.
  void NoteRunEnd();
  void AnswerShelf();

  uint64_t seed;
  std::unique_ptr<engine::World> game;
  PointerFingers pointers;
  bot::ReplayRecorder recording;
  std::unique_ptr<bot::Bot> player;
  engine::Ref<engine::GameObject> botBadge;
  std::string dataDir;
  std::string recordingFile;
  engine::Ref<GameManager> manager;
  engine::Ref<ReplayShelf> shelf;
  bool wasOver = false;
  int32_t bestDistance = -1;
  ReplayShelf::Request hostRequest = ReplayShelf::Request::None;
  std::string hostRequestPath;
};

}  // namespace hosts
