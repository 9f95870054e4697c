#include "hosts/desktop/DesktopHost.h"

#include <SDL.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <variant>
#include <filesystem>
#include <cstdio>
#include <iostream>
#include <utility>

#include "bot/ReplayRecorder.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/services/PlatformServices.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UiSystem.h"
#include "hosts/desktop/DataDirectory.h"
#include "hosts/desktop/SdlAudioDevice.h"
#include "hosts/desktop/SystemLanguage.h"
#include "ui/Localization.h"

namespace hosts {

namespace {

// the language the player chose, as the data folder's settings keep it; read only, so that
// watching a recording leaves the folder (and a game that may be playing on it) alone
std::string StoredLanguageChoice() {
  const std::string dir = ResolveDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (dir.empty()) return std::string(Localization::kSystem);
  const std::optional<std::string> text = engine::AtomicFile::Read(dir + "/settings.json", engine::StoredSettings::kMaxFileBytes);
  std::map<std::string, engine::StoredSettings::Value, std::less<>> values;
  if (!text || !engine::StoredSettings::Parse(*text, values)) return std::string(Localization::kSystem);
  const auto it = values.find(Localization::kSettingKey);
  const std::string* choice = it != values.end() ? std::get_if<std::string>(&it->second) : nullptr;
  return choice ? *choice : std::string(Localization::kSystem);
}

}  // namespace

DesktopHost::DesktopHost(DesktopOptions o) : options(std::move(o)) {}

DesktopHost::~DesktopHost() {
  viewerSound.reset();
  viewerInput.reset();
  viewer.reset();
  events.reset();
  session.reset();  // the game before the renderer and the window it draws with
}

bool DesktopHost::Start(std::string& error) {
  // the scene is drawn into a multisampled buffer of its own and stretched over the window,
  // whose pixels the UI then draws on, so the window itself needs no samples
  if (!window.Open("Brimvault", 0, error)) return false;
  std::cerr << "brimvault: " << window.Describe() << "\n";
  auto backend = std::make_unique<engine::GlBackend>();
  if (!backend->Init(error)) return false;
  backend->SetSceneSamples(DesktopWindow::kSamples);
  renderer = std::make_unique<engine::Renderer>(std::move(backend));
  if (!options.replayPath.empty()) return StartTheatre(options.replayPath, StoredLanguageChoice(), error);

  std::string dataError;
  dataDir = PrepareDataDirectory(dataError);
  // a second window on the same folder would write over the first one's progress
  if (!dataDir.empty() && !(folderLock = engine::DataFolderLock::Take(dataDir, dataError))) dataDir.clear();
  if (dataDir.empty()) std::cerr << "brimvault: " << dataError << "; settings and saves last only this run\n";
  StartSession();
  return true;
}

void DesktopHost::StartSession() {
  engine::WorldConfig config;
  config.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  config.dataDir = dataDir;
  config.systemLanguage = DetectSystemLanguage();

  session = std::make_unique<GameSession>(config);
  events = std::make_unique<DesktopEvents>(*session);
  FitScreen();
  SdlAudioDevice::Attach(session->world());
  session->world().Get<engine::PlatformServices>().Configure(options.services);
  if (!config.dataDir.empty()) {
    std::string replayError;
    if (!session->Record(bot::ReplayRecorder::NextPath(config.dataDir), replayError))
      std::cerr << "brimvault: " << replayError << "\n";
  }
  session->BuildScene();
  lastCounter = SDL_GetPerformanceCounter();
}

bool DesktopHost::StartTheatre(const std::string& path, const std::string& languageChoice, std::string& error) {
  // the recording plays in a folder of its own, never the player's data
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) {
    error = "no temporary folder to watch the recording in: " + ec.message();
    return false;
  }
  viewer = std::make_unique<ReplayViewer>((temp / ("brimvault-theatre-" + std::to_string(::getpid()))).string(),
                                          ReplayViewer::Speech{DetectSystemLanguage(), languageChoice});
  viewerInput = std::make_unique<DesktopInput>(viewer->input(), viewer->fingers());
  std::string soundError;
  viewerSound = SdlAudioDevice::Open(&ReplayTheatreSound::PullInto, &viewer->sound(), engine::kAudioRate, soundError);
  if (!viewerSound) std::cerr << "brimvault: no audio device (" << soundError << "); the recording plays without sound\n";
  FitScreen();
  // what the card says goes to the terminal too
  if (!viewer->OpenFile(path)) std::cerr << "brimvault: " << path << ": refused: " << viewer->refusal() << "\n";
  lastCounter = SDL_GetPerformanceCounter();
  return true;
}

void DesktopHost::FitScreen() {
  int w = 0, h = 0, pw = 0, ph = 0;
  window.Size(w, h);
  window.PixelSize(pw, ph);
  if (events) events->input().Resize(w, h, pw, ph);
  if (viewerInput) {
    viewerInput->Resize(w, h, pw, ph);
    viewer->Resize(pw, ph);
  }
}

bool DesktopHost::TakeEvents() {
  SDL_Event e;
  bool playing = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitScreen();
    if (viewer) {
      viewerInput->Handle(e);
      playing = playing && !viewerInput->quitRequested();
    } else {
      playing = events->Handle(e) && playing;
    }
  }
  if (!playing) return false;
  if (viewer && viewer->closed()) {
    // --replay came to watch one recording; from the menu's shelf, back to the menu
    if (!options.replayPath.empty()) return false;
    viewerSound.reset();
    viewerInput.reset();
    viewer.reset();
    StartSession();
  }
  if (session) {
    std::string path;
    if (session->TakeShelfRequest(path) == ReplayShelf::Request::Watch) {
      // one game world at a time: the session ends (its recording whole) and the theatre opens
      const std::string choice = session->world().settings().GetString(Localization::kSettingKey, Localization::kSystem);
      events.reset();
      session.reset();
      std::string error;
      if (!StartTheatre(path, choice, error)) {
        std::cerr << "brimvault: " << error << "\n";
        StartSession();
      }
    }
  }
  return true;
}

bool DesktopHost::Frame() {
  if (!TakeEvents()) return false;

  const uint64_t now = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double seconds = static_cast<double>(now - lastCounter) / frequency;
  if (viewer) viewer->Frame(GameSession::FrameTime(seconds));
  else session->Frame(seconds);
  lastCounter = now;

  window.BeginFrame();
  int pixelWidth = 0, pixelHeight = 0;
  window.PixelSize(pixelWidth, pixelHeight);
  const double nowMs = static_cast<double>(now) / frequency * 1000;
  if (viewer) {
    if (engine::World* watched = viewer->game()) DrawWorld(*watched, pixelWidth, pixelHeight, nowMs, true);
    renderer->DrawUi(viewer->bar().Get<engine::UiSystem>().BuildDrawList());
  } else {
    DrawWorld(session->world(), pixelWidth, pixelHeight, nowMs);
  }
  ++framesDone;
  const bool last = options.frames && framesDone >= *options.frames;
  if (last && !options.screenshotPath.empty()) {
    std::string error;
    if (!window.SaveScreenshot(options.screenshotPath, error)) {
      std::cerr << "brimvault: " << error << "\n";
      screenshotFailed = true;
    }
  }
  window.Present();

  intervals.Frame(nowMs, static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency * 1000);
  if (options.stats && nowMs - statsAtMs >= kStatsPeriodMs) {
    if (statsAtMs > 0) std::cerr << FrameStatsLine(intervals.Take(), renderer->renderScale()) << "\n";
    statsAtMs = nowMs;
  }

  // without vsync, or with a swap that does not wait (a virtual or offscreen screen), the loop
  // would spin a core; hold it to the display's rate instead, 60 frames a second when unknown
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
  const double period = 1.0 / window.refreshRate();
  if (spent < period * 0.9) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
  return !last;
}

void DesktopHost::DrawWorld(engine::World& world, int pixelWidth, int pixelHeight, double nowMs, bool fitted) {
  if (options.renderScale) {
    renderer->SetRenderScale(*options.renderScale);
  } else {
    // as in the browser, held to the frames' budget; a large window starts where software GL
    // keeps up, and the frames take it from there
    if (!sceneScale) sceneScale.emplace(1.0, engine::RenderBackend::DefaultScale(pixelWidth, pixelHeight));
    renderer->SetRenderScale(static_cast<float>(sceneScale->Frame(nowMs, intervals.Take().intervalMedianMs)));
  }
  if (fitted) {
    const engine::Letterbox::Rect r =
        engine::Letterbox::Fit(world.input().screenWidth, world.input().screenHeight, pixelWidth, pixelHeight);
    letterbox.Draw(*renderer, world, world.Get<engine::UiSystem>().BuildDrawList(), r, pixelWidth, pixelHeight);
    return;
  }
  renderer->DrawWithUi(world, pixelWidth, pixelHeight, world.Get<engine::UiSystem>().BuildDrawList());
}

std::string FrameStatsLine(const FrameIntervals::Figures& f, double renderScale) {
  char line[200];
  std::snprintf(line, sizeof line,
                "brimvault: frames: interval median %.1f ms, p95 %.1f ms, %llu dropped, callback %.1f ms, render scale %.2f",
                f.intervalMedianMs, f.intervalP95Ms, static_cast<unsigned long long>(f.dropped), f.callbackMs, renderScale);
  return line;
}

int DesktopHost::Run() {
  if (options.frames && *options.frames == 0) return 0;
  while (Frame()) {
  }
  return screenshotFailed ? 1 : 0;
}

}  // namespace hosts
