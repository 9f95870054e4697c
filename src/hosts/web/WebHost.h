#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "hosts/common/AdaptiveRenderScale.h"
#include "hosts/common/FrameIntervals.h"
#include "hosts/common/GameSession.h"
#include "engine/render/Letterbox.h"
#include "hosts/common/ReplayViewer.h"
#include "hosts/web/WebAudioDevice.h"
#include "hosts/web/WebInput.h"

namespace engine {
class Renderer;
class World;
}

namespace hosts {

// The game in a browser page: a WebGL 2 context on the page's canvas, the world's frame run
// from the browser's animation frame on the real time since the last one, the page's input,
// and the run held when the player leaves the page. Each visit is recorded into the data
// folder's replays/, as on the desktop. A page is never told it is about to close, only that
// it is hidden, so the recording is put into its file and copied to IndexedDB whenever the
// page is hidden and at the end of each run: a closed page's recording plays to there.
class WebHost {
 public:
  WebHost();
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Builds the game once the stored files are in; false with a message when it cannot.
  bool Start(bool persistentStorage, std::string& error);
  // One animation frame at the browser's clock (milliseconds).
  void Frame(double nowMs);
  // The page lost the focus, or was hidden.
  void LeavePage();
  // The page was hidden (and may be closed without a word after this).
  void HidePage();

  // The game's world, or in the theatre the recording's (none while it shows a refusal).
  engine::World* world();

  // The replay theatre: the game's session ends (its recording kept), and the recording at
  // `path` on the page's file system plays in the theatre, or its card says why it cannot.
  // Closing the theatre (its close control, the back gesture) starts the game again at its menu.
  bool OpenReplay(const std::string& path);
  // The theatre with a refusal of the page's own (a recording from another site).
  void RefuseReplay(ReplayViewer::Refusal why, const std::string& detail);
  ReplayViewer* theatre() { return viewer.get(); }
  // The last run's recording, to save as a file: the newest kept recording with a run in it
  // (this visit's, put whole in its file, once it has one); "" when none is kept.
  std::string SavedRecording();
  // What the menu's replay shelf asks of the page, taken once: 0 nothing, 1 a file to open (the
  // file picker), 2 the last run's recording to save (a download).
  int TakePageRequest();

  // Where the player is, for the page's wake lock: no run, a run under way, or a run held.
  enum class Phase { none = 0, running = 1, held = 2 };
  Phase RunPhase() const;
  // The back gesture: a run under way pauses (through its pause control, as leaving the page
  // does), an open panel with a back control closes through it, a held run stays; false only
  // where leaving the page loses nothing, the menu with nothing over it.
  bool Back();
  // Hands the run to the bot or takes it back, as B does on the desktop (QA and the benchmark).
  bool ToggleBot() { return session && session->ToggleBot(); }
  // The play control takes a press now.
  bool PlayReady();
  // A frame budget other than the display's, for QA on a slow machine (?frame-budget=MS).
  void SetFrameBudget(double ms) { budgetMs = ms; sceneScale.reset(); }
  // The canvas's edges a notch or a home bar covers, in CSS pixels (the page measures them).
  void SetSafeArea(double top, double right, double bottom, double left);

  // Where the page's frames go, for the benchmark: since the last call, how many frames,
  // their mean time in the world's frame and in the whole host frame, and the longest.
  struct FrameStats {
    uint64_t frames = 0;
    double simulationMs = 0, frameMs = 0, worstMs = 0;
  };
  FrameStats TakeFrameStats();
  // The real intervals between the page's animation frames over the last two seconds.
  const FrameIntervals& intervals() const { return frameIntervals; }
  // The 3D scene's drawing-buffer pixels per CSS pixel, as in use.
  double renderScale() const;
  WebInput* input() { return viewer ? viewerInput.get() : webInput.get(); }

 private:
  bool OpenContext(std::string& error);
  bool StartSession(std::string& error);
  void OpenTheatre();
  void CloseTheatre();
  void StartRecording(bool persistentStorage);
  void SaveRecording();
  void RegisterEvents();
  void FitCanvas();

  int context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  std::unique_ptr<engine::Renderer> renderer;  // its GL objects live in the context above
  std::unique_ptr<engine::Letterbox> letterbox;  // the theatre's picture, at the recording's aspect
  std::unique_ptr<GameSession> session;
  std::unique_ptr<WebInput> webInput;
  std::unique_ptr<ReplayViewer> viewer;
  std::unique_ptr<WebInput> viewerInput;
  std::unique_ptr<WebAudioDevice> viewerSound;  // plays the viewer's sound: closed before the viewer goes
  std::string recordingPath;  // this visit's recording, "" when none is made
  int pageRequest = 0;
  bool storagePersistent = false;
  uint64_t seedGiven = 0;  // the page's ?seed, 0 for none
  double lastMs = -1;
  int pixelWidth = 0, pixelHeight = 0;
  FrameStats stats;  // sums until taken
  FrameIntervals frameIntervals;
  // the scene's sharpness held to the frames' budget; made for the canvas's density
  std::optional<AdaptiveRenderScale> sceneScale;
  double sceneScaleDensity = 0;
  double budgetMs = 0;  // a page's own frame budget (QA), 0 for the display's
  double cssWidth = 0;
  double safeCss[4] = {0, 0, 0, 0};  // top, right, bottom, left
  bool running = false;  // a run was in play at the end of the last frame
  bool recordingFailed = false;
};

}  // namespace hosts
