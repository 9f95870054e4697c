#include "hosts/desktop/DesktopOptions.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>

#include "engine/render/RenderBackend.h"

namespace hosts {

namespace {

// Stores a value's word; false when the word is not one the option takes.
using Apply = std::function<bool(DesktopOptions&, const std::string&)>;

// One option of the command line: how it is written, what it takes and what it does.
struct Option {
  std::vector<std::string> flags;  // the first is the one the usage shows
  std::string value;               // the value's name in the usage; "" for a switch
  std::string help;                // "" keeps it off the list below the usage line
  bool qa = false;                 // the QA's own: listed, yet left off the usage line
  std::string refusal;  // completes "FLAG ..." when the value is missing or refused
  Apply apply;
};

Apply Path(std::string DesktopOptions::*field) {
  return [=](DesktopOptions& o, const std::string& word) {
    if (word.empty()) return false;
    o.*field = word;
    return true;
  };
}

Apply Switch(bool DesktopOptions::*field) {
  return [=](DesktopOptions& o, const std::string&) { return o.*field = true; };
}

const std::vector<Option>& Options() {
  static const std::vector<Option> options = {
      {{"--frames"}, "N", "run N frames, then quit", false, "takes a whole number",
       [](DesktopOptions& o, const std::string& word) {
         if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) return false;
         errno = 0;
         char* end = nullptr;
         const unsigned long long n = std::strtoull(word.c_str(), &end, 10);
         if (errno == ERANGE || *end != '\0') return false;  // a number past 64 bits is not the largest one
         o.frames = n;
         return true;
       }},
      {{"--screenshot"}, "FILE", "with --frames, write the last frame to FILE as a PNG", false, "needs a file",
       Path(&DesktopOptions::screenshotPath)},
      {{"--render-scale"}, "S",
       "draw the 3D scene at S (0.125 to 1) of the window's size, the UI\n"
       "at full size; by default the scale follows the frames: a large\n"
       "window's scene starts smaller, and steps up or down as they keep up",
       false, "takes a number from 0.125 to 1",
       [](DesktopOptions& o, const std::string& word) {
         char* end = nullptr;
         const float scale = std::strtof(word.c_str(), &end);
         if (word.empty() || *end != '\0' || !(scale >= engine::RenderBackend::kMinRenderScale && scale <= 1.0f))
           return false;
         o.renderScale = scale;
         return true;
       }},
      {{"--stats"}, "", "log the frames' intervals, drops and scale once a minute", false, "",
       Switch(&DesktopOptions::stats)},
      {{"--replay"}, "FILE", "watch a recording (DATA/replays/*.replay) in the replay theatre", false,
       "needs a recording", Path(&DesktopOptions::replayPath)},
      {{"--ads"}, "MODE", std::string("QA: ") + engine::AdQaModeWords(), true,
       std::string("takes ") + engine::AdQaModeWords(),
       [](DesktopOptions& o, const std::string& word) { return engine::ParseAdQaMode(word, o.services.ads); }},
      {{"--games"}, "MODE", std::string("QA: ") + engine::GamesQaModeWords(), true,
       std::string("takes ") + engine::GamesQaModeWords(),
       [](DesktopOptions& o, const std::string& word) { return engine::ParseGamesQaMode(word, o.services.games); }},
      {{"--review"}, "MODE", std::string("QA: ") + engine::ReviewQaModeWords(), true,
       std::string("takes ") + engine::ReviewQaModeWords(),
       [](DesktopOptions& o, const std::string& word) { return engine::ParseReviewQaMode(word, o.services.review); }},
      {{"--help", "-h"}, "", "", false, "", Switch(&DesktopOptions::help)},
  };
  return options;
}

const Option* Find(const std::string& flag) {
  for (const Option& option : Options())
    if (std::find(option.flags.begin(), option.flags.end(), flag) != option.flags.end()) return &option;
  return nullptr;
}

}  // namespace

std::string DesktopUsage() {
  std::string line = "usage: brimvault";
  std::string list;
  for (const Option& option : Options()) {
    const std::string written = option.flags.front() + (option.value.empty() ? "" : " " + option.value);
    if (!option.qa) line += " [" + written + "]";
    if (option.help.empty()) continue;
    // the help starts in one column, its further lines under its first
    std::string left = "  " + written;
    left.resize(std::max<size_t>(left.size() + 1, 21), ' ');
    const std::string indent(left.size(), ' ');
    size_t at = 0;
    for (size_t end; (end = option.help.find('\n', at)) != std::string::npos; at = end + 1) {
      list += (at == 0 ? left : indent) + option.help.substr(at, end - at) + "\n";
    }
    list += (at == 0 ? left : indent) + option.help.substr(at) + "\n";
  }
  return line + "\n" + list +
         "keys: arrows or WASD steer, Enter plays, Escape or Ctrl+Q quits; a mouse drag is a swipe\n"
         "in the theatre: left and right seek 5 s, up or down plays and pauses, Escape closes\n";
}

bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    const Option* option = Find(flag);
    if (!option) {
      error = "unknown option " + flag;
      return false;
    }
    // a value left out at the end of the line is refused as an empty one is
    const std::string word = option->value.empty() || i + 1 >= args.size() ? "" : args[++i];
    if (!option->apply(o, word)) {
      error = flag + " " + option->refusal;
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
