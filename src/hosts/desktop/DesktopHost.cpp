#include "hosts/desktop/DesktopHost.h"

#include <SDL.h>

#include <chrono>
#include <iostream>
#include <utility>

#include "content/GameScene.h"
#include "game/GameManager.h"
#include "engine/core/World.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/services/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "bot/PlayerControls.h"
#include "content/BotBadge.h"
#include "hosts/desktop/DataDirectory.h"
#include "hosts/desktop/SdlAudioDevice.h"
#include "hosts/desktop/SystemLanguage.h"

namespace hosts {

DesktopHost::DesktopHost(DesktopOptions o) : options(std::move(o)) {}

DesktopHost::~DesktopHost() = default;

bool DesktopHost::Start(std::string& error) {
  // the scene is drawn into a multisampled buffer of its own and stretched over the window,
  // whose pixels the UI then draws on, so the window itself needs no samples
  if (!window.Open("Brimvault", 0, error)) return false;
  std::cerr << "brimvault: " << window.Describe() << "\n";
  auto backend = std::make_unique<engine::GlBackend>();
  if (!backend->Init(error)) return false;
  backend->SetSceneSamples(DesktopWindow::kSamples);
  renderer = std::make_unique<engine::Renderer>(std::move(backend));

  engine::WorldConfig config;
  config.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::string dataError;
  config.dataDir = PrepareDataDirectory(dataError);
  if (config.dataDir.empty())
    std::cerr << "brimvault: " << dataError << "; settings and saves last only this run\n";
  config.systemLanguage = DetectSystemLanguage();

  world = std::make_unique<engine::World>(config);
  input = std::make_unique<DesktopInput>(world->input());
  FitScreen();
  SdlAudioDevice::Attach(*world);
  world->Get<engine::PlatformServices>().Configure(options.services);
  seed = config.seed;
  if (const std::string replay = bot::ReplayRecorder::NextPath(config.dataDir); !replay.empty()) {
    std::string replayError;
    if (!recorder.Start(*world, seed, replay, replayError)) std::cerr << "brimvault: " << replayError << "\n";
  }
  content::BuildGameScene(*world);
  botBadge = &content::BuildBotBadge(*world);
  lastCounter = SDL_GetPerformanceCounter();
  return true;
}

void DesktopHost::FitScreen() {
  int w = 0, h = 0, pw = 0, ph = 0;
  window.Size(w, h);
  window.PixelSize(pw, ph);
  input->Resize(w, h, pw, ph);
}

bool DesktopHost::Frame() {
  input->BeginFrame();
  SDL_Event e;
  bool quit = false;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitScreen();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) PauseRun();
    if (e.type == SDL_KEYDOWN && !e.key.repeat) {
      if (e.key.keysym.sym == SDLK_ESCAPE) quit = true;
      // the menu's play button comes with the panels; Enter does what it does, and stays its shortcut
      if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) PressPlay();
      if (e.key.keysym.sym == SDLK_b) ToggleBot();
    }
    input->Handle(e);
  }
  if (quit || input->quitRequested()) return false;

  const uint64_t now = SDL_GetPerformanceCounter();
  double seconds = static_cast<double>(now - lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
  lastCounter = now;
  // after a stall (a dragged window, a breakpoint) the game goes on from where it was, not a
  // leap ahead; a frame never counts for less than nothing either
  seconds = seconds < 0 ? 0 : (seconds > kLongestFrame ? kLongestFrame : seconds);
  if (player) player->BeforeFrame(*world, seconds);
  recorder.Capture(world->input(), seconds);
  world->Frame(seconds);
  if (player) player->AfterFrame(*world);

  window.BeginFrame();
  int pixelWidth = 0, pixelHeight = 0;
  window.PixelSize(pixelWidth, pixelHeight);
  renderer->SetRenderScale(options.renderScale ? *options.renderScale : engine::RenderBackend::DefaultScale(pixelWidth, pixelHeight));
  renderer->Draw(*world, pixelWidth, pixelHeight);
  renderer->DrawUi(world->Get<engine::UiSystem>().BuildDrawList());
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

  // without vsync, or with a swap that does not wait (a virtual or offscreen screen), the loop
  // would spin a core; hold it to the display's rate instead, 60 frames a second when unknown
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(SDL_GetPerformanceFrequency());
  const double period = 1.0 / window.refreshRate();
  if (spent < period * 0.9) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
  return !last;
}

void DesktopHost::PauseRun() {
  // only a run under way pauses; a menu or a game over has nothing to hold
  GameManager* game = world ? world->FindObjectOfType<GameManager>() : nullptr;
  if (game && game->Stategame() == State::playing && !game->isPaused()) {
    // through the pause control where the HUD shows it, so that the recording holds the press
    if (bot::PlayerControls::Available(*world, "btnPause")) Press("btnPause");
    else game->IsPauded();
  }
}

void DesktopHost::Press(const char* control) {
  recorder.Press(control);
  bot::PlayerControls::Press(*world, control);
}

void DesktopHost::ToggleBot() {
  if (player) {
    player.reset();
    if (engine::GameObject* badge = botBadge.Get()) badge->SetActive(false);
    std::cerr << "brimvault: the bot lets go\n";
    return;
  }
  player = std::make_unique<bot::Bot>(*bot::BotSkill::Named("good"), seed);
  player->onPress = [this](std::string_view control) { recorder.Press(control); };
  if (engine::GameObject* badge = botBadge.Get()) badge->SetActive(true);
  std::cerr << "brimvault: the bot plays (B again to take over)\n";
}

void DesktopHost::PressPlay() {
  // the play button's shortcut presses the button itself, through the hit path a finger takes,
  // so it does what a tap does and nothing when the button is not on screen
  engine::GameObject* play = world ? world->Find("btnPlay") : nullptr;
  engine::Button* button = play ? play->GetComponent<engine::Button>() : nullptr;
  std::string why;
  if (!button) return;
  recorder.Press("btnPlay");  // the recording holds the press, as the bot's presses
  world->Get<engine::UiSystem>().PressControl(*button, why);
}

int DesktopHost::Run() {
  if (options.frames && *options.frames == 0) return 0;
  while (Frame()) {
  }
  return screenshotFailed ? 1 : 0;
}

}  // namespace hosts
