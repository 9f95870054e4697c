#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bot/Bot.h"
#include "bot/ReplayRecorder.h"
#include "engine/core/Ref.h"
#include "engine/storage/DataFolderLock.h"
#include "hosts/desktop/DesktopInput.h"
#include "hosts/desktop/DesktopOptions.h"
#include "hosts/desktop/DesktopWindow.h"

namespace engine {
class Renderer;
class World;
}

namespace hosts {

// The game in a desktop window: each frame takes SDL's events as input, runs the world's
// frame on the real time since the last one, draws, and shows the result.
class DesktopHost {
 public:
  explicit DesktopHost(DesktopOptions options);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Opens the window and builds the game's scene; false with a message when it cannot.
  bool Start(std::string& error);
  // One frame; false once the player has quit or the frames asked for are done.
  bool Frame();
  // Frames until the end, then 0; 1 when the screenshot asked for could not be written.
  int Run();

 private:
  void FitScreen();
  void PauseRun();
  void PressPlay();
  // Presses an on-screen control as a player's finger would, noted in the recording.
  void Press(const char* control);
  void ToggleBot();

  static constexpr double kLongestFrame = 0.1;  // seconds a frame may count after a stall

  DesktopOptions options;
  DesktopWindow window;  // before the world, so nothing of the game outlives the GL context
  std::unique_ptr<engine::Renderer> renderer;  // after the window: its GL objects go first
  std::optional<engine::DataFolderLock> folderLock;  // the data folder is this process's alone
  std::unique_ptr<engine::World> world;
  std::unique_ptr<DesktopInput> input;
  uint64_t lastCounter = 0;
  uint64_t framesDone = 0;
  bool screenshotFailed = false;
  uint64_t seed = 0;
  // every session is recorded into the data folder's replays (the newest few are kept)
  bot::ReplayRecorder recorder;
  // B hands the run to the bot, so a person can watch it play; B again takes it back
  std::unique_ptr<bot::Bot> player;
  engine::Ref<engine::GameObject> botBadge;  // shown while the bot plays
};

}  // namespace hosts
