#include "hosts/web/WebHost.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstring>
#include <string_view>

#include "bot/ReplayRecorder.h"
#include "engine/core/World.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/services/Haptics.h"
#include "engine/ui/UiSystem.h"
#include "game/GameManager.h"
#include "game/State.h"
#include "hosts/common/LocaleLanguage.h"
#include "hosts/common/ReplayLibrary.h"
#include "ui/Localization.h"
#include "ui/ReplayShelf.h"
#include "hosts/web/WebAudioDevice.h"
#include "hosts/web/WebStorage.h"

namespace hosts {

namespace {

// the controls that take a panel back to what was under it
constexpr const char* kBackControls[] = {"btnSettingsBack", "btnCloseShop"};

// a death and a shield's hit, felt where the phone can vibrate
EM_JS(void, brimvault_vibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});

constexpr const char* kCanvas = "#canvas";
// the 3D scene's multisampling, in the buffer it is drawn into at its render scale
constexpr int kSceneSamples = 4;

// the browser's favourite language first, as a BCP 47 tag ("pt-BR")
EM_JS(void, brimvault_browser_language, (char* out, int size), {
  const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
  stringToUTF8(tag, out, size);
});

// ?seed=N in the page's address fixes the world's seed, for QA and the browser tests; 0 without
EM_JS(double, brimvault_page_seed, (), {
  const text = new URLSearchParams(location.search).get("seed");
  const seed = text !== null && /^[0-9]{1,15}$/.test(text) ? Number(text) : 0;
  return seed;
});

std::string BrowserLanguage() {
  char tag[64] = {};
  brimvault_browser_language(tag, sizeof tag);
  const std::string name = LanguageNameFromLocale(tag);
  return name.empty() ? "English" : name;
}

WebHost& HostOf(void* user) { return *static_cast<WebHost*>(user); }

// emscripten has no callback for pagehide, the last word a closing page hears
EM_JS(void, brimvault_watch_page_hide, (void* host), {
  window.addEventListener("pagehide", () => _brimvault_page_hide(host));
});

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  WebInput* in = HostOf(user).input();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const int64_t id = t.identifier;
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: in->Down(id, t.targetX, t.targetY); break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE: in->Move(id, t.targetX, t.targetY); break;
      case EMSCRIPTEN_EVENT_TOUCHEND: in->Up(id, t.targetX, t.targetY); break;
      default: in->Cancel(id); break;
    }
  }
  return EM_TRUE;  // no scrolling, zooming, or mouse events copied from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  WebInput* in = HostOf(user).input();
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN: in->Down(WebInput::kMouse, e->targetX, e->targetY); break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE: in->Move(WebInput::kMouse, e->targetX, e->targetY); break;
    default: in->Up(WebInput::kMouse, e->targetX, e->targetY); break;  // up, or leaving the canvas
  }
  return EM_TRUE;
}

EM_BOOL OnKey(int, const EmscriptenKeyboardEvent* e, void* user) {
  if (e->repeat) return EM_TRUE;  // one press is one step, however long it is held
  // steering goes by where the key sits, so WASD stays under the left hand on any layout
  const std::string_view code = e->code;
  engine::Key key;
  if (code == "ArrowUp" || code == "KeyW") key = engine::Key::Up;
  else if (code == "ArrowDown" || code == "KeyS") key = engine::Key::Down;
  else if (code == "ArrowLeft" || code == "KeyA") key = engine::Key::Left;
  else if (code == "ArrowRight" || code == "KeyD") key = engine::Key::Right;
  else if (code == "Escape") key = engine::Key::Escape;
  else if (code == "KeyB") {  // as in the desktop window: the bot takes the run, or gives it back
    HostOf(user).ToggleBot();
    return EM_TRUE;
  } else return EM_FALSE;  // the browser's own keys stay the browser's
  HostOf(user).input()->Key(key);
  return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  if (e->hidden) HostOf(user).HidePage();
  return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
  HostOf(user).LeavePage();
  return EM_FALSE;
}

EM_BOOL OnAnimationFrame(double nowMs, void* user) {
  HostOf(user).Frame(nowMs);
  return EM_TRUE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void brimvault_page_hide(void* host) { HostOf(host).HidePage(); }

WebHost::WebHost() = default;

WebHost::~WebHost() {
  viewerSound.reset();
  viewerInput.reset();
  viewer.reset();
  webInput.reset();
  session.reset();  // nothing of the game may outlive its GL context
  letterbox.reset();
  renderer.reset();
  if (context) emscripten_webgl_destroy_context(context);
}

bool WebHost::OpenContext(std::string& error) {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;  // the page behind never shows through, and the compositor blends less
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  // no multisampling in the page's own buffer: WebGL cannot stretch the scene's buffer into a
  // multisampled one (the blit fails and the scene stays black); the scene's buffer has its own
  attrs.antialias = EM_FALSE;
  attrs.premultipliedAlpha = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  context = emscripten_webgl_create_context(kCanvas, &attrs);
  if (context <= 0) {
    context = 0;
    error = "this browser cannot give the game a WebGL 2 context";
    return false;
  }
  emscripten_webgl_make_context_current(context);
  return true;
}

void WebHost::RegisterEvents() {
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
  brimvault_watch_page_hide(this);
}

void WebHost::FitCanvas() {
  // the page sizes the drawing buffer to the canvas's device pixels; the game follows it
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  emscripten_get_canvas_element_size(kCanvas, &pixelWidth, &pixelHeight);
  cssWidth = cssW;
  const double perCss = cssW > 0 ? pixelWidth / cssW : 1;
  const auto px = [&](double css) { return static_cast<int>(std::lround(std::max(0.0, css) * perCss)); };
  if (viewer) {
    viewerInput->Resize(cssW, cssH, pixelWidth, pixelHeight);
    viewer->Resize(pixelWidth, pixelHeight);
    return;
  }
  session->world().input().safeInsets = {px(safeCss[0]), px(safeCss[1]), px(safeCss[2]), px(safeCss[3])};
  webInput->Resize(cssW, cssH, pixelWidth, pixelHeight);
}

bool WebHost::Start(bool persistentStorage, std::string& error) {
  const double begin = emscripten_get_now();
  if (!OpenContext(error)) return false;
  auto backend = std::make_unique<engine::GlBackend>();
  if (!backend->Init(error)) return false;
  backend->SetSceneSamples(kSceneSamples);
  renderer = std::make_unique<engine::Renderer>(std::move(backend));
  letterbox = std::make_unique<engine::Letterbox>();
  const double drawingReady = emscripten_get_now();

  storagePersistent = persistentStorage;
  const double pageSeed = brimvault_page_seed();
  seedGiven = pageSeed > 0 ? static_cast<uint64_t>(pageSeed) : 0;
  if (!StartSession(error)) return false;
  // how long the page waits for the game, in the log where QA reads it
  const double sceneReady = emscripten_get_now();
  session->world().log().Info("web: started in " + std::to_string(static_cast<int>(sceneReady - begin)) +
                              " ms (drawing " + std::to_string(static_cast<int>(drawingReady - begin)) +
                              " ms, the scene " + std::to_string(static_cast<int>(sceneReady - drawingReady)) + " ms)");

  RegisterEvents();
  emscripten_request_animation_frame_loop(OnAnimationFrame, this);
  return true;
}

bool WebHost::StartSession(std::string& error) {
  engine::WorldConfig config;
  config.seed = seedGiven > 0 ? seedGiven
                              : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  config.dataDir = WebStorage::kFolder;
  config.systemLanguage = BrowserLanguage();
  session = std::make_unique<GameSession>(config);
  engine::World& game = session->world();
  if (!storagePersistent) game.log().Warning("the browser keeps no storage: settings and saves last only this visit");
  webInput = std::make_unique<WebInput>(game.input(), session->fingers());
  game.Get<engine::Haptics>().Install([](int milliseconds) { brimvault_vibrate(milliseconds); });
  FitCanvas();
  WebAudioDevice::Attach(game);
  StartRecording(storagePersistent);
  session->BuildScene();
  // a page can open a recording from a file and save one as a download
  if (ReplayShelf* shelf = ReplayShelf::Of(game)) shelf->ShowFileControls(true);
  running = false;
  (void)error;
  return true;
}

int WebHost::TakePageRequest() {
  const int r = pageRequest;
  pageRequest = 0;
  return r;
}

engine::World* WebHost::world() {
  if (viewer) return viewer->game();
  return session ? &session->world() : nullptr;
}

void WebHost::OpenTheatre() {
  // the theatre speaks the player's language: the page's, or the one chosen in the settings
  ReplayViewer::Speech speech{BrowserLanguage(), std::string(Localization::kSystem)};
  if (session) speech.choice = session->world().settings().GetString(Localization::kSettingKey, Localization::kSystem);
  else if (viewer) speech = viewer->speech();
  // one game world at a time: the session ends here, its recording whole in its file
  if (session) {
    SaveRecording();
    session->recorder().Finish();
    WebStorage::Persist();
  }
  webInput.reset();
  session.reset();  // (its audio context closes with it)
  viewerSound.reset();
  viewerInput.reset();
  viewer.reset();
  // the recording plays in memory, never in the player's stored folder
  viewer = std::make_unique<ReplayViewer>("/tmp/brimvault-theatre", speech);
  viewerInput = std::make_unique<WebInput>(viewer->input(), viewer->fingers());
  viewerSound = WebAudioDevice::Play(viewer->sound());
  FitCanvas();
}

bool WebHost::OpenReplay(const std::string& path) {
  OpenTheatre();
  return viewer->OpenFile(path);
}

void WebHost::RefuseReplay(ReplayViewer::Refusal why, const std::string& detail) {
  OpenTheatre();
  viewer->ShowRefusal(why, detail);
}

void WebHost::CloseTheatre() {
  viewerSound.reset();
  viewerInput.reset();
  viewer.reset();
  std::string error;
  StartSession(error);
}

std::string WebHost::SavedRecording() {
  if (session) {
    bot::ReplayRecorder& recorder = session->recorder();
    if (recorder.recording()) recorder.Flush();
  }
  // the newest with a run in it (its summary says how far it went), else this visit's
  const std::vector<ReplayShelf::Entry> kept = ReplayLibrary::List(WebStorage::kFolder);
  for (const ReplayShelf::Entry& e : kept)
    if (e.distance >= 0) return e.path;
  return session && session->recorder().recording() ? recordingPath : std::string();
}

void WebHost::Frame(double nowMs) {
  const double begin = emscripten_get_now();
  if (viewer && viewer->closed()) CloseTheatre();
  FitCanvas();
  const double simulationBegin = emscripten_get_now();
  // the first frame takes no time: there is no last one to count from
  const double seconds = lastMs < 0 ? 0 : (nowMs - lastMs) / 1000.0;
  if (viewer) viewer->Frame(GameSession::FrameTime(seconds));
  else session->Frame(seconds);
  stats.simulationMs += emscripten_get_now() - simulationBegin;
  lastMs = nowMs;
  // the end of a run is a moment the player may well close the page
  const bool runningNow =
      !viewer && GameManager::HasInstance() && GameManager::Instance().Stategame() == State::playing;
  if (running && !runningNow) SaveRecording();
  running = runningNow;
  if (session) {
    std::string path;
    switch (session->TakeShelfRequest(path)) {
      case ReplayShelf::Request::Watch: OpenReplay(path); break;
      case ReplayShelf::Request::OpenFile: pageRequest = 1; break;
      case ReplayShelf::Request::SaveLast: pageRequest = 2; break;
      default: break;
    }
  }

  // the scene's pixels per CSS pixel, held to the budget by the real intervals between frames;
  // the canvas itself stays at the screen's density, for the UI
  const double density = cssWidth > 0 ? pixelWidth / cssWidth : 1;
  if (!sceneScale || density != sceneScaleDensity) {
    sceneScale.emplace(density);
    if (budgetMs > 0) sceneScale->SetBudget(budgetMs, budgetMs * 0.75);
    sceneScaleDensity = density;
  }
  const double perCss = sceneScale->Frame(nowMs, frameIntervals.Take().intervalMedianMs);
  renderer->SetRenderScale(static_cast<float>(perCss / density));

  glViewport(0, 0, pixelWidth, pixelHeight);
  glClearColor(0.055f, 0.047f, 0.071f, 1.0f);  // cold stone in torchless dark
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (viewer) {
    // the recording whole, at its own screen's aspect
    if (engine::World* watched = viewer->game())
      letterbox->Draw(*renderer, *watched, watched->Get<engine::UiSystem>().BuildDrawList(),
                     engine::Letterbox::Fit(watched->input().screenWidth, watched->input().screenHeight, pixelWidth, pixelHeight),
                     pixelWidth, pixelHeight);
    renderer->DrawUi(viewer->bar().Get<engine::UiSystem>().BuildDrawList());
  } else {
    renderer->DrawWithUi(session->world(), pixelWidth, pixelHeight, session->world().Get<engine::UiSystem>().BuildDrawList());
  }
  // the browser presents the frame when this returns

  const double spent = emscripten_get_now() - begin;
  stats.frameMs += spent;
  stats.worstMs = std::max(stats.worstMs, spent);
  frameIntervals.Frame(nowMs, spent);
  ++stats.frames;
}

WebHost::FrameStats WebHost::TakeFrameStats() {
  FrameStats out = stats;
  if (out.frames) {
    out.simulationMs /= static_cast<double>(out.frames);
    out.frameMs /= static_cast<double>(out.frames);
  }
  stats = {};
  return out;
}

void WebHost::LeavePage() {
  if (viewer && viewer->theatre()) viewer->theatre()->Pause();
  if (session) session->Leave();
}

WebHost::Phase WebHost::RunPhase() const {
  // the screen stays awake while a recording plays
  if (viewer) return viewer->theatre() && viewer->theatre()->playing() ? Phase::running : Phase::none;
  if (!session) return Phase::none;
  if (session->RunUnderWay()) return Phase::running;
  const GameManager* game = session->world().FindObjectOfType<GameManager>();
  return !game || game->Stategame() == State::menu ? Phase::none : Phase::held;
}

bool WebHost::Back() {
  // the back gesture closes the theatre, back to the game's menu
  if (viewer) {
    viewer->Close();
    return true;
  }
  if (!session) return false;
  if (session->RunUnderWay()) {
    LeavePage();
    return true;
  }
  // the panels whose own control goes back, as a finger on that control would
  for (const char* control : kBackControls)
    if (session->Press(control)) return true;
  return RunPhase() != Phase::none;
}

void WebHost::SetSafeArea(double top, double right, double bottom, double left) {
  safeCss[0] = top;
  safeCss[1] = right;
  safeCss[2] = bottom;
  safeCss[3] = left;
}

double WebHost::renderScale() const {
  const double density = cssWidth > 0 ? pixelWidth / cssWidth : 1;
  return renderer ? renderer->renderScale() * density : density;
}

bool WebHost::PlayReady() { return session && bot::PlayerControls::Available(session->world(), "btnPlay"); }

void WebHost::HidePage() {
  if (viewer) LeavePage();
  if (!session) return;
  // the recording first, as it stood when the page went: what comes after may never be heard
  SaveRecording();
  LeavePage();
}

void WebHost::StartRecording(bool persistentStorage) {
  // a recording the browser would forget with the page is not worth its memory
  if (!persistentStorage) return;
  std::string error;
  recordingPath = bot::ReplayRecorder::NextPath(WebStorage::kFolder);
  if (session->Record(recordingPath, error)) return;
  recordingPath.clear();
  session->world().log().Warning("web: this visit is not recorded: " + error);
}

void WebHost::SaveRecording() {
  bot::ReplayRecorder& recorder = session->recorder();
  if (!recorder.recording()) return;
  if (!recorder.Flush()) {
    if (!recordingFailed) session->world().log().Warning("web: the recording could not be written; it ends at its last checkpoint");
    recordingFailed = true;
    return;
  }
  WebStorage::Persist();
}

}  // namespace hosts
