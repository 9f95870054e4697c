/*
 * Turns the words of a command line into a HeadlessOptions and prints the usage text, both from
 * one table. Each row holds a flag, its help and a function that checks the value's word and
 * stores it, so a refusal can be worded from the same row. Whole, Real and Text make these
 * functions for plain fields, and options with a format of their own bring a lambda or a parser.
 * Parsing has two stages: the words are applied from left to right, then the options are checked
 * against each other, so their order on the line does not matter to those checks.
 */
#include "hosts/headless/HeadlessOptions.h"

#include "engine/core/CalendarDate.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <type_traits>

namespace hosts {

namespace {

// strtod stops at the first character it cannot use, so "1.5x" leaves `end` on the x and is
// refused. An empty word would pass that test, hence the one for emptiness; isfinite refuses
// "inf", "nan" and an overflow such as "1e999". `out` is written even on failure.
bool ToDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && !s.empty() && std::isfinite(out);
}
bool ToUnsigned(const std::string& s, uint64_t& out) {
  // The digits are checked first because strtoull alone would take leading spaces and a sign, and
  // would turn "-1" into 18446744073709551615.
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so an older ERANGE would
  // refuse a good number.
  errno = 0;
  out = std::strtoull(s.c_str(), &end, 10);
  return end && *end == '\0' && errno != ERANGE;  // a number past 64 bits is not the largest one
}
// "540x960": two whole numbers of pixels, each up to 8192 (what GLES 3 devices can draw)
bool ParseRenderSize(const std::string& s, int& width, int& height) {
  // The split is at the first x. A second one stays in the height's part, so "540x960x2" fails on
  // "960x2"; a missing side is an empty word and fails too.
  const size_t x = s.find('x');
  if (x == std::string::npos) return false;
  uint64_t w = 0, h = 0;
  if (!ToUnsigned(s.substr(0, x), w) || !ToUnsigned(s.substr(x + 1), h)) return false;
  // The limits are checked while the numbers are still 64 bits wide, so the casts below lose
  // nothing, and the caller's width and height change only when both are good.
  if (w == 0 || h == 0 || w > 8192 || h > 8192) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// "96,0,60,0": the insets of the screen's top, right, bottom and left edges, in pixels
bool ParseSafeArea(HeadlessOptions& o, const std::string& s) {
  int values[4];
  size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    // The last number runs to the end of the word, so a fifth one leaves a comma in it ("4,5") and
    // is refused; with too few, the search for a comma fails. For "96,0,60,0" `at` goes 0, 3, 5,
    // 8.
    const size_t comma = k < 3 ? s.find(',', at) : s.size();
    uint64_t n = 0;
    if (comma == std::string::npos || !ToUnsigned(s.substr(at, comma - at), n) || n > 100000) return false;
    values[k] = static_cast<int>(n);
    at = comma + 1;
  }
  o.safeArea = {values[0], values[1], values[2], values[3]};
  return true;
}

// The number type of a field, with or without std::optional around it: for std::optional<int> it
// is int. Whole and Real cast to it before they assign, and the assignment is what makes an
// optional count as given.
template <class T>
struct Held {
  using type = T;
};
template <class T>
struct Held<std::optional<T>> {
  using type = T;
};

// Stores a value's word; false when the word is not one the option takes.
using Apply = std::function<bool(HeadlessOptions&, const std::string&)>;

// One option of the command line: how it is written, what it takes and what it does.
struct Option {
  // Compared whole with a word of the line, dashes included, so "--seed=5" matches nothing.
  std::string flag;
  std::string value;  // the value's name in the help; "" for a switch, "[...]" when it may be left out
  std::string help;
  // Empty for the switches, whose functions always return true.
  std::string takes;  // completes "FLAG takes ..." when a value is refused
  Apply apply;
};

// A whole number in [lo, hi] stored into a field of any integer kind, optional or not.
template <class Field>
Apply Whole(Field HeadlessOptions::*field, uint64_t lo, uint64_t hi) {
  // The captures are copies, since the function lives on in the table after Whole has returned.
  // The cast does not check anything, so `hi` must fit the field's type, as 100000000 fits an int.
  return [=](HeadlessOptions& o, const std::string& word) {
    uint64_t n = 0;
    if (!ToUnsigned(word, n) || n < lo || n > hi) return false;
    o.*field = static_cast<typename Held<Field>::type>(n);
    return true;
  };
}

// A number of seconds, metres and such, inside what `fits` allows.
template <class Field>
Apply Real(Field HeadlessOptions::*field, bool (*fits)(double)) {
  // `fits` is a plain function pointer, so a range lambda in the table cannot capture; it can
  // still use constants such as kMaxRunSeconds.
  return [=](HeadlessOptions& o, const std::string& word) {
    double d = 0;
    if (!ToDouble(word, d) || !fits(d)) return false;
    o.*field = static_cast<typename Held<Field>::type>(d);
    return true;
  };
}

// Takes any word, even an empty one, and never refuses. For the paths an empty string reads as
// "not given" in the checks of ParseHeadlessOptions.
Apply Text(std::string HeadlessOptions::*field) {
  return [=](HeadlessOptions& o, const std::string& word) {
    o.*field = word;
    return true;
  };
}

const std::vector<Option>& Options() {
  // Built once, on the first call, and not changed afterwards, so the pointers Find returns stay
  // good. The order of the rows is the order of the usage text.
  static const std::vector<Option> options = {
      {"--seed", "N", "the world's random seed (1)", "a whole number from 0 to 18446744073709551615",
       Whole(&HeadlessOptions::seed, 0, UINT64_MAX)},
      {"--dt", "SECONDS", "the fixed frame time (1/60)", "seconds in (0, 1]",
       Real(&HeadlessOptions::dt, [](double d) { return d > 0 && d <= 1; })},
      {"--seconds", "S", "how long to run, in game seconds (until the script's last action)",
       "a number from 0 to " + std::to_string(static_cast<int>(kMaxRunSeconds)),
       Real(&HeadlessOptions::seconds, [](double d) { return d >= 0 && d <= kMaxRunSeconds; })},
      {"--frames", "N", "how long to run, in frames", "a whole number from 0 to " + std::to_string(kMaxRunFrames),
       Whole(&HeadlessOptions::frames, 0, kMaxRunFrames)},
      {"--data-dir", "DIR", "where stored settings and save files live (a fresh temporary folder)", "a folder",
       Text(&HeadlessOptions::dataDir)},
      {"--language", "NAME", "the system language the game sees (English)", "a language's name",
       Text(&HeadlessOptions::language)},
      {"--date", "YYYY-MM-DD", "the calendar day (UTC) the game sees, whose daily run it plays (2026-01-01)",
       "a day of the calendar as YYYY-MM-DD, such as 2026-12-31",
       [](HeadlessOptions& o, const std::string& word) {
         // The parsed day serves only as the check; the option keeps the word itself.
         if (!engine::CalendarDate::Parse(word)) return false;
         o.date = word;
         return true;
       }},
      {"--width", "PX", "the screen's width (1080)", "pixels", Whole(&HeadlessOptions::width, 1, 100000)},
      {"--height", "PX", "the screen's height (1920)", "pixels", Whole(&HeadlessOptions::height, 1, 100000)},
      {"--safe-area", "TOP,RIGHT,BOTTOM,LEFT", "the screen's edges a notch or a home bar covers (none)",
       "four whole numbers of pixels, such as 96,0,60,0", ParseSafeArea},
      {"--script", "FILE", "the JSON Lines script", "a file", Text(&HeadlessOptions::scriptPath)},
      {"--out", "FILE", "where snapshots go (stdout)", "a file", Text(&HeadlessOptions::outPath)},
      {"--render", "WIDTHxHEIGHT", "draw a picture at each dump, with --shots",
       "WIDTHxHEIGHT in pixels, such as 540x960",
       [](HeadlessOptions& o, const std::string& word) { return ParseRenderSize(word, o.renderWidth, o.renderHeight); }},
      {"--shots", "DIR", "where the pictures of --render go", "a folder", Text(&HeadlessOptions::shotsDir)},
      {"--masks", "", "with --shots, also DIR/<label>.mask.png: what was drawn where, in flat colours", "",
       [](HeadlessOptions& o, const std::string&) { return o.masks = true; }},
      {"--camera-check", "", "measure the camera's clearance and sight of the runner every frame", "",
       [](HeadlessOptions& o, const std::string&) { return o.cameraCheck = true; }},
      {"--audio-out", "FILE.wav", "write the run's mixed sound", "a file", Text(&HeadlessOptions::audioOutPath)},
      {"--ads", "MODE", std::string("the local advertising service: ") + engine::AdQaModeWords(),
       engine::AdQaModeWords(),
       [](HeadlessOptions& o, const std::string& word) { return engine::ParseAdQaMode(word, o.services.ads); }},
      {"--games", "MODE", std::string("the local games service: ") + engine::GamesQaModeWords(),
       engine::GamesQaModeWords(),
       [](HeadlessOptions& o, const std::string& word) { return engine::ParseGamesQaMode(word, o.services.games); }},
      {"--review", "MODE", std::string("the store's review flow: ") + engine::ReviewQaModeWords(),
       engine::ReviewQaModeWords(),
       [](HeadlessOptions& o, const std::string& word) { return engine::ParseReviewQaMode(word, o.services.review); }},
      {"--bot", "[SKILL]", "a bot plays: perfect, good (the default) or casual", "a skill's name",
       [](HeadlessOptions& o, const std::string& word) {
         // An empty word means that the skill was left out. Any other word is stored without a
         // check of the name.
         o.bot = word.empty() ? "good" : word;
         return true;
       }},
      {"--runs", "N", "with --bot, stop once N runs have ended", "a whole number from 1",
       Whole(&HeadlessOptions::runs, 1, 100000000)},
      {"--distance", "M", "with --bot, stop once the run has gone M metres, or at its first death", "metres above 0",
       Real(&HeadlessOptions::distance, [](double d) { return d > 0 && d <= 1e7; })},
      {"--daily", "", "with --bot, the bot plays the day's run (btnDaily) instead of a play", "",
       [](HeadlessOptions& o, const std::string&) { return o.daily = true; }},
      {"--soak", "", "with --bot, measure memory, frame rate and warnings over the runs", "",
       [](HeadlessOptions& o, const std::string&) { return o.soak = true; }},
      {"--soak-base", "N", "the run after which memory is the base of the growth (100)", "a run's number from 1",
       Whole(&HeadlessOptions::soakBase, 1, 100000000)},
      {"--life", "S", "with --bot, each life lasts about S seconds", "seconds above 0",
       Real(&HeadlessOptions::life, [](double d) { return d > 0 && d <= 86400; })},
      {"--record", "FILE", "record the session's input", "a file", Text(&HeadlessOptions::recordPath)},
      {"--replay", "FILE", "play a recording back", "a file", Text(&HeadlessOptions::replayPath)},
      {"--theatre", "FILE", "watch a recording in the replay theatre: its bar, its pictures and its sound", "a file",
       Text(&HeadlessOptions::theatrePath)},
      {"--help", "", "print these options and exit", "",
       [](HeadlessOptions& o, const std::string&) { return o.help = true; }},
  };
  return options;
}

// Null when no row has the flag, which the parser reports as an unknown option.
const Option* Find(const std::string& flag) {
  for (const Option& option : Options())
    if (option.flag == flag) return &option;
  return nullptr;
}

}  // namespace

std::string HeadlessUsage() {
  std::string usage = "usage: brimvault-headless [OPTION]...\n";
  for (const Option& option : Options()) {
    std::string left = "  " + option.flag + (option.value.empty() ? "" : " " + option.value);
    // The help starts at column 26, or one space after a longer left part: "  --seed N" is padded
    // from 10 characters to 26, while the 35 of --safe-area with its value become 36.
    left.resize(std::max<size_t>(left.size() + 1, 26), ' ');
    usage += left + option.help + "\n";
  }
  return usage;
}

// `args` holds options from its first word on, without the program's name. Each word is stored as
// it is met, so a repeated flag keeps its last value, and after a failure `o` still holds what
// came before the bad word.
bool ParseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    const Option* option = Find(flag);
    if (!option) {
      error = "unknown option " + flag;
      return false;
    }
    std::string word;
    // A bracket at the start marks a value that may be left out: "--bot casual" takes the skill,
    // while "--bot --runs 3" leaves `word` empty and reads --runs as the next option.
    if (option->value.rfind('[', 0) == 0) {
      // the value may be left out: the next word is it unless it is another option
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) word = args[++i];
    } else if (!option->value.empty()) {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return false;
      }
      // A required value is taken whatever it looks like: "--out --seed" names a file "--seed".
      word = args[++i];
    }
    // A switch arrives here with an empty word. A refusal reads, for "--dt 2", "--dt takes seconds
    // in (0, 1]".
    if (!option->apply(o, word)) {
      error = flag + " takes " + option->takes;
      return false;
    }
  }
  // Only the checks of combinations are skipped; an unknown flag or a refused value has already
  // returned above.
  if (o.help) return true;  // the help is printed whatever else the line says
  // True when just one of the two was given. ParseRenderSize refuses 0, so a width of 0 can only
  // mean no --render.
  if ((o.renderWidth > 0) != !o.shotsDir.empty()) {
    error = "--render and --shots go together: the size of the pictures and their folder";
    return false;
  }
  // The check above has paired the two, so an empty folder here also means that there is no
  // --render.
  if (o.masks && o.shotsDir.empty()) {
    error = "--masks goes with --render and --shots: a mask stands beside each picture";
    return false;
  }
  // Asks whether each was given, not its value: "--seconds 0 --frames 0" is refused as well.
  if (o.seconds && o.frames) {
    error = "give --seconds or --frames, not both";
    return false;
  }
  if ((o.runs || o.distance || o.soak || o.life || o.daily) && !o.bot) {
    error = "--runs, --distance, --daily, --soak and --life are for the bot: add --bot";
    return false;
  }
  // Stands before the --replay check, so a line with both gets this message. Replay alone still
  // allows --masks and --camera-check.
  if (!o.theatrePath.empty() && (o.bot || !o.recordPath.empty() || !o.replayPath.empty() || o.masks || o.cameraCheck)) {
    error = "--theatre watches a recording on its own: no --bot, --record, --replay, --masks or --camera-check with it";
    return false;
  }
  if (!o.replayPath.empty() && (o.bot || !o.recordPath.empty())) {
    error = "--replay plays a recording back on its own: no --bot or --record with it";
    return false;
  }
  return true;
}

}  // namespace hosts
