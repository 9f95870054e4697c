// brimvault.js: the game in a browser page. main() only mounts the stored files; the game
// starts once they are read, and from then on runs from the browser's animation frames.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "hosts/qa/Snapshot.h"
#include "hosts/web/WebHost.h"
#include "hosts/web/WebStorage.h"

namespace {

hosts::WebHost* host = nullptr;  // lives as long as the page

EM_JS(void, brimvault_report_failure, (const char* text), {
  const message = UTF8ToString(text);
  console.error("brimvault: " + message);
  if (Module.onGameFailed) Module.onGameFailed(message);
});

EM_JS(void, brimvault_report_started, (), {
  window.brimvault = Module.brimvault;
  if (Module.onGameStarted) Module.onGameStarted();
});

void StartGame(bool persistent) {
  std::string error;
  if (!host->Start(persistent, error)) {
    brimvault_report_failure(error.c_str());
    return;
  }
  brimvault_report_started();
}

}  // namespace

// What QA and the browser tests read: the snapshot of the running game, as the headless host writes it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brimvault_snapshot() {
  static std::string text;
  engine::World* world = host ? host->world() : nullptr;
  text = world ? hosts::TakeSnapshot(*world, "browser").dump() : "null";
  return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* brimvault_frame_stats() {
  static std::string text;
  const hosts::WebHost::FrameStats s = host ? host->TakeFrameStats() : hosts::WebHost::FrameStats{};
  const hosts::FrameIntervals::Figures f = host ? host->intervals().Take() : hosts::FrameIntervals::Figures{};
  text = nlohmann::json{{"intervalMedianMs", f.intervalMedianMs}, {"intervalP95Ms", f.intervalP95Ms},
                        {"dropped", f.dropped}, {"callbackMs", f.callbackMs},
                        {"renderScale", host ? host->renderScale() : 1.0},
                        // since the last call: the frames, their mean time in the world's frame and
                        // in the whole callback, and the longest callback
                        {"frames", s.frames}, {"simulation_ms", s.simulationMs}, {"frame_ms", s.frameMs},
                        {"worst_ms", s.worstMs}}.dump();
  return text.c_str();
}

// The page's phone manners ask these, each a cheap call made at every animation frame.
// 0: no run, 1: a run under way (the screen is kept awake), 2: a run held (paused or at its
// game over).
extern "C" EMSCRIPTEN_KEEPALIVE int brimvault_run_phase() {
  if (!host || !host->world()) return 0;
  return static_cast<int>(host->RunPhase());
}

// The back gesture or button: true when the game took it (a run paused, a panel closed, a held
// run kept), false when the page may be left (the menu, with nothing over it).
extern "C" EMSCRIPTEN_KEEPALIVE int brimvault_back() { return host && host->Back() ? 1 : 0; }

// True once the play control would take a finger's press: the menu is there for the player.
extern "C" EMSCRIPTEN_KEEPALIVE int brimvault_play_ready() { return host && host->PlayReady() ? 1 : 0; }

// The page's measure of the canvas's edges under a notch or a home bar, in CSS pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void brimvault_set_safe_area(double top, double right, double bottom, double left) {
  if (host) host->SetSafeArea(top, right, bottom, left);
}

// The bot plays, or lets go (B on the desktop): for QA and the benchmark's run.
extern "C" EMSCRIPTEN_KEEPALIVE int brimvault_toggle_bot() { return host && host->ToggleBot() ? 1 : 0; }

// QA's frame budget for the scene's scale (?frame-budget=MS in the address).
extern "C" EMSCRIPTEN_KEEPALIVE void brimvault_set_frame_budget(double ms) {
  if (host && ms > 0 && ms < 10000) host->SetFrameBudget(ms);
}

// The replay theatre from the page: a recording the page wrote to `path` (a file opened, a
// drop, ?replay=URL), or a refusal of the page's own, each shown on the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE int brimvault_open_replay(const char* path) {
  return host && host->OpenReplay(path) ? 1 : 0;
}
// `kind` is the page's name for why ("otherSite", "notDownloaded", "unreadable", "tooLarge"),
// `detail` what the card places in its text (the other site, what the download met).
extern "C" EMSCRIPTEN_KEEPALIVE void brimvault_refuse_replay(const char* kind, const char* detail) {
  hosts::ReplayViewer::Refusal why = hosts::ReplayViewer::Refusal::Damaged;
  hosts::ReplayViewer::RefusalNamed(kind, why);
  if (host) host->RefuseReplay(why, detail);
}
// The last run's recording, for the page to save as a download: its path, or "" for none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brimvault_saved_recording() {
  static std::string path;
  path = host ? host->SavedRecording() : "";
  return path.c_str();
}
// What the replay shelf asks of the page (1 the file picker, 2 a download), once.
extern "C" EMSCRIPTEN_KEEPALIVE int brimvault_page_request() { return host ? host->TakePageRequest() : 0; }
// The theatre as QA and the browser tests read it, or null when it is not open.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brimvault_theatre() {
  static std::string text;
  hosts::ReplayViewer* viewer = host ? host->theatre() : nullptr;
  if (!viewer) {
    text = "null";
    return text.c_str();
  }
  nlohmann::json t = {{"refusal", viewer->refusal().empty() ? nlohmann::json(nullptr) : nlohmann::json(viewer->refusal())},
                      {"card", viewer->refusalShown().empty() ? nlohmann::json(nullptr) : nlohmann::json(viewer->refusalShown())}};
  // the bar's controls on the screen, as the ui section gives the game's
  nlohmann::json buttons = nlohmann::json::object();
  viewer->bar().Get<engine::UiSystem>().Layout();
  for (const char* name : {"btnTheatrePlay", "btnTheatreSpeed", "btnTheatreClose", "btnTheatreBack"}) {
    engine::GameObject* o = viewer->bar().Find(name);
    const engine::RectTransform* rt = o && o->activeInHierarchy() ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) continue;
    const engine::RectTransform::ScreenRect r = rt->screenRect();
    buttons[name] = {{"interactable", true}, {"rect", {r.x, r.y, r.width, r.height}}};
  }
  t["buttons"] = std::move(buttons);
  if (hosts::ReplayTheatre* theatre = viewer->theatre())
    t.update({{"frame", theatre->frame()}, {"frames", theatre->frames()}, {"playing", theatre->playing()},
              {"speed", theatre->speed()}, {"seed", theatre->recording().seed}});
  text = t.dump();
  return text.c_str();
}

int main() {
  host = new hosts::WebHost();
  hosts::WebStorage::Mount(StartGame);
  return 0;
}
