#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Letterbox.h"
#include "engine/storage/DataFolderLock.h"
#include "hosts/common/AdaptiveRenderScale.h"
#include "hosts/common/FrameIntervals.h"
#include "hosts/common/GameSession.h"
#include "hosts/common/ReplayViewer.h"
#include "hosts/desktop/SdlAudioDevice.h"
#include "hosts/desktop/DesktopEvents.h"
#include "hosts/desktop/DesktopOptions.h"
#include "hosts/desktop/DesktopWindow.h"

namespace engine {
class Renderer;
}

namespace hosts {

// What --stats logs once a minute: the real intervals between frames, their drops, the time
// inside the frame and the 3D scene's scale.
std::string FrameStatsLine(const FrameIntervals::Figures& f, double renderScale);

// The game in a desktop window: each frame takes SDL's events as input, runs the session's
// frame on the real time since the last one, draws, and shows the result. With --replay it is
// the replay theatre instead, watching that recording.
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
  void StartSession();
  // `languageChoice`: the player's, as the settings keep it ("System" or a language's name)
  bool StartTheatre(const std::string& path, const std::string& languageChoice, std::string& error);
  // One frame's events; false once the player has quit.
  bool TakeEvents();
  // `fitted`: a watched recording, shown whole at its own screen's aspect
  void DrawWorld(engine::World& world, int pixelWidth, int pixelHeight, double nowMs, bool fitted = false);

  DesktopOptions options;
  static constexpr double kStatsPeriodMs = 60000;
  DesktopWindow window;  // before the game, so nothing of it outlives the GL context
  std::unique_ptr<engine::Renderer> renderer;  // after the window: its GL objects go first
  engine::Letterbox letterbox;                  // the theatre's picture, at the recording's aspect
  std::optional<engine::DataFolderLock> folderLock;  // the data folder is this process's alone
  std::string dataDir;  // "" when there is none: settings and saves last only this run
  // every session is recorded into the data folder's replays (the newest few are kept)
  std::unique_ptr<GameSession> session;
  std::unique_ptr<DesktopEvents> events;
  // the theatre, when it is open: its viewer and the fingers and keys that reach its bar
  std::unique_ptr<ReplayViewer> viewer;
  std::unique_ptr<DesktopInput> viewerInput;
  std::unique_ptr<SdlAudioDevice> viewerSound;  // pulls the viewer's sound: closed before the viewer goes
  uint64_t lastCounter = 0;
  FrameIntervals intervals;
  std::optional<AdaptiveRenderScale> sceneScale;  // unless --render-scale fixes it
  double statsAtMs = 0;
  uint64_t framesDone = 0;
  bool screenshotFailed = false;
};

}  // namespace hosts
