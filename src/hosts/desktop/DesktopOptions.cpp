#include "hosts/desktop/DesktopOptions.h"

#include <cerrno>
#include <cstdlib>

#include "engine/render/RenderBackend.h"

namespace hosts {

const char* DesktopUsage() {
  return "usage: brimvault [--frames N] [--screenshot FILE.png] [--render-scale S] [--stats] [--replay FILE] [--help]\n"
         "  --frames N         run N frames, then quit\n"
         "  --screenshot FILE  with --frames, write the last frame to FILE as a PNG\n"
         "  --render-scale S   draw the 3D scene at S (0.125 to 1) of the window's size, the UI\n"
         "                     at full size; by default the scale follows the frames: a large\n"
         "                     window's scene starts smaller, and steps up or down as they keep up\n"
         "  --stats            log the frames' intervals, drops and scale once a minute\n"
         "  --replay FILE      watch a recording (DATA/replays/*.replay) in the replay theatre\n"
         "  --ads MODE         QA: normal|ready|unready|fail|skip\n"
         "  --games MODE       QA: normal|signed-in|signed-out|fails|reports-fail\n"
         "  --review MODE      QA: normal|fails\n"
         "keys: arrows or WASD steer, Enter plays, Escape or Ctrl+Q quits; a mouse drag is a swipe\n"
         "in the theatre: left and right seek 5 s, up or down plays and pauses, Escape closes\n";
}

bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    const bool hasValue = i + 1 < args.size();
    if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--frames") {
      const std::string v = hasValue ? args[++i] : "";
      errno = 0;
      char* end = nullptr;
      const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || errno == ERANGE || *end != '\0') {
        error = "--frames takes a whole number";
        return false;
      }
      o.frames = n;
    } else if (flag == "--stats") {
      o.stats = true;
    } else if (flag == "--screenshot") {
      if (!hasValue || args[i + 1].empty()) {
        error = "--screenshot needs a file";
        return false;
      }
      o.screenshotPath = args[++i];
    } else if (flag == "--replay") {
      if (!hasValue || args[i + 1].empty()) {
        error = "--replay needs a recording";
        return false;
      }
      o.replayPath = args[++i];
    } else if (flag == "--render-scale") {
      const std::string v = hasValue ? args[++i] : "";
      char* end = nullptr;
      const float scale = std::strtof(v.c_str(), &end);
      if (v.empty() || *end != '\0' || !(scale >= engine::RenderBackend::kMinRenderScale && scale <= 1.0f)) {
        error = "--render-scale takes a number from 0.125 to 1";
        return false;
      }
      o.renderScale = scale;
    } else if (flag == "--ads" || flag == "--games" || flag == "--review") {
      const std::string v = hasValue ? args[++i] : "";
      const bool ok = flag == "--ads"     ? engine::ParseAdQaMode(v, o.services.ads)
                      : flag == "--games" ? engine::ParseGamesQaMode(v, o.services.games)
                                          : engine::ParseReviewQaMode(v, o.services.review);
      if (!ok) {
        error = flag + " takes " +
                (flag == "--ads" ? engine::AdQaModeWords()
                 : flag == "--games" ? engine::GamesQaModeWords() : engine::ReviewQaModeWords());
        return false;
      }
    } else {
      error = "unknown option " + flag;
      return false;
    }
  }
  if (!o.screenshotPath.empty() && !o.frames) {
    error = "--screenshot goes with --frames, which says which frame is the last";
    return false;
  }
  return true;
}

}  // namespace hosts
