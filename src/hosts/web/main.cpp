// brimvault.js: the game in a browser page. main() only mounts the stored files; the game
// starts once they are read, and from then on runs from the browser's animation frames.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/World.h"
#include "hosts/headless/Snapshot.h"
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

// What QA and the browser tests read: the headless host's snapshot of the running game.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brimvault_snapshot() {
  static std::string text;
  engine::World* world = host ? host->world() : nullptr;
  text = world ? hosts::TakeSnapshot(*world, "browser").dump() : "null";
  return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* brimvault_frame_stats() {
  static std::string text;
  const hosts::WebHost::FrameStats s = host ? host->TakeFrameStats() : hosts::WebHost::FrameStats{};
  text = nlohmann::json{{"frames", s.frames}, {"simulation_ms", s.simulationMs}, {"frame_ms", s.frameMs},
                        {"worst_ms", s.worstMs}}.dump();
  return text.c_str();
}

int main() {
  host = new hosts::WebHost();
  hosts::WebStorage::Mount(StartGame);
  return 0;
}
