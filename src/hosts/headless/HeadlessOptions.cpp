/*
 * Turns the command line into a HeadlessOptions, or into one message saying what is wrong. The
 * parser walks the words once from left to right, and each option checks its own value through the
 * small converters before storing it. Rules that involve several options wait until the walk is
 * over, so the order of options does not matter to them. After a failure the options read so far
 * stay in the output, so the caller must go by the returned bool.
 */
#include "hosts/headless/HeadlessOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace hosts {

const char* HeadlessUsage() {
  return "usage: brimvault-headless [--seed N] [--dt SECONDS] [--seconds S | --frames N]\n"
         "                          [--data-dir DIR] [--language CODE] [--width PX] [--height PX]\n"
         "                          [--script FILE] [--out FILE] [--render WIDTHxHEIGHT --shots DIR]\n"
         "                          [--audio-out FILE.wav]\n"
         "                          [--ads normal|ready|unready|fail|skip]\n"
         "                          [--games normal|signed-in|signed-out|fails|reports-fail]\n"
         "                          [--review normal|fails]\n"
         "                          [--bot [SKILL]] [--runs N] [--distance M] [--soak [--soak-base N]] [--life S]\n"
         "                          [--record FILE | --replay FILE]\n";
}

namespace {
// strtod stops at the first character it can't use, so the end test is what refuses "1.5x". The
// finite test refuses "inf", "nan" and "1e999", which overflows to infinity; range checks in the
// callers can therefore rely on an ordinary number.
bool ToDouble(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && !s.empty() && std::isfinite(out);
}
// The digits-only test comes first because strtoull itself accepts a sign and leading spaces, and
// would turn "-1" into 18446744073709551615.
bool ToUnsigned(const std::string& s, uint64_t& out) {
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would make
  // a good number look too large.
  errno = 0;
  out = std::strtoull(s.c_str(), &end, 10);
  return end && *end == '\0' && errno != ERANGE;  // a number past 64 bits is not the largest one
}
// "540x960": two whole numbers of pixels, each up to 8192 (what GLES 3 devices can draw)
bool ParseRenderSize(const std::string& s, int& width, int& height) {
  // Splits at the first 'x'. In "540x960x2" the second half is "960x2", which fails the digits
  // test. Width and height are written only once both halves have passed, so a bad size leaves
  // them untouched.
  const size_t x = s.find('x');
  if (x == std::string::npos) return false;
  uint64_t w = 0, h = 0;
  if (!ToUnsigned(s.substr(0, x), w) || !ToUnsigned(s.substr(x + 1), h)) return false;
  if (w == 0 || h == 0 || w > 8192 || h > 8192) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
}  // namespace

bool ParseHeadlessOptions(const std::vector<std::string>& args, HeadlessOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Takes the next word whatever it looks like and moves i past it, so the loop won't read it as
    // an option: "--out --bot" writes to a file named "--bot". On a missing value it sets the
    // error itself.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    double d = 0;
    uint64_t n = 0;
    if (flag == "--seed") {
      // The assignment binds tighter than the comma, so this stores the message and returns false.
      // A "needs a value" message already set is kept, which also means error must be empty when
      // the parser is called.
      if (!value(v) || !ToUnsigned(v, n))
        return error = error.empty() ? "--seed takes a whole number from 0 to 18446744073709551615" : error, false;
      o.seed = n;
    } else if (flag == "--dt") {
      if (!value(v) || !ToDouble(v, d) || d <= 0 || d > 1) return error = error.empty() ? "--dt takes seconds in (0, 1]" : error, false;
      o.dt = d;
    } else if (flag == "--seconds") {
      // This bounds game time only; HeadlessHost::Run bounds the frames as well. A full 86400 s is
      // 5184000 frames at 1/60 s and passes, but at a --dt of 0.001 it is 86400000 and is refused
      // there unless --soak raises the limit.
      if (!value(v) || !ToDouble(v, d) || d < 0 || d > kMaxRunSeconds)
        return error = error.empty() ? "--seconds takes a number from 0 to " + std::to_string(static_cast<int>(kMaxRunSeconds)) : error, false;
      o.seconds = d;
    } else if (flag == "--frames") {
      if (!value(v) || !ToUnsigned(v, n) || n > kMaxRunFrames)
        return error = error.empty() ? "--frames takes a whole number from 0 to " + std::to_string(kMaxRunFrames) : error, false;
      o.frames = n;
    } else if (flag == "--width" || flag == "--height") {
      if (!value(v) || !ToUnsigned(v, n) || n == 0 || n > 100000) return error = error.empty() ? flag + " takes pixels" : error, false;
      (flag == "--width" ? o.width : o.height) = static_cast<int>(n);
    } else if (flag == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (flag == "--language") {
      if (!value(o.language)) return false;
    } else if (flag == "--script") {
      if (!value(o.scriptPath)) return false;
    } else if (flag == "--audio-out") {
      if (!value(o.audioOutPath)) return false;
    } else if (flag == "--out") {
      if (!value(o.outPath)) return false;
    } else if (flag == "--bot") {
      // the skill is optional: the next word names one unless it is another option
      o.bot = "good";
      // rfind with position 0 tests only the start of the word. "--bot --runs 3" keeps "good" and
      // leaves "--runs" for the next pass. The skill's name is stored without being checked here.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.bot = args[++i];
    } else if (flag == "--runs") {
      // The upper bound also keeps the cast to int below from overflowing.
      if (!value(v) || !ToUnsigned(v, n) || n == 0 || n > 100000000) return error = error.empty() ? "--runs takes a whole number from 1" : error, false;
      o.runs = static_cast<int>(n);
    } else if (flag == "--distance") {
      if (!value(v) || !ToDouble(v, d) || d <= 0 || d > 1e7) return error = error.empty() ? "--distance takes metres above 0" : error, false;
      o.distance = static_cast<float>(d);
    } else if (flag == "--soak") {
      o.soak = true;
    } else if (flag == "--soak-base") {
      if (!value(v) || !ToUnsigned(v, n) || n == 0 || n > 100000000) return error = error.empty() ? "--soak-base takes a run's number from 1" : error, false;
      o.soakBase = static_cast<int>(n);
    } else if (flag == "--life") {
      if (!value(v) || !ToDouble(v, d) || d <= 0 || d > 86400) return error = error.empty() ? "--life takes seconds above 0" : error, false;
      o.life = d;
    } else if (flag == "--record") {
      if (!value(o.recordPath)) return false;
    } else if (flag == "--replay") {
      if (!value(o.replayPath)) return false;
    } else if (flag == "--render") {
      if (!value(v) || !ParseRenderSize(v, o.renderWidth, o.renderHeight))
        return error = error.empty() ? "--render takes WIDTHxHEIGHT in pixels, such as 540x960" : error, false;
    } else if (flag == "--shots") {
      if (!value(o.shotsDir)) return false;
    } else if (flag == "--ads") {
      if (!value(v) || !engine::ParseAdQaMode(v, o.services.ads))
        return error = error.empty() ? std::string("--ads takes ") + engine::AdQaModeWords() : error, false;
    } else if (flag == "--games") {
      if (!value(v) || !engine::ParseGamesQaMode(v, o.services.games))
        return error = error.empty() ? std::string("--games takes ") + engine::GamesQaModeWords() : error, false;
    } else if (flag == "--review") {
      if (!value(v) || !engine::ParseReviewQaMode(v, o.services.review))
        return error = error.empty() ? std::string("--review takes ") + engine::ReviewQaModeWords() : error, false;
    } else {
      error = "unknown option " + flag;
      return false;
    }
  }
  // True when exactly one of the two was given. A width of 0 can stand for "no --render" because
  // ParseRenderSize refuses zero.
  if ((o.renderWidth > 0) != !o.shotsDir.empty()) {
    error = "--render and --shots go together: the size of the pictures and their folder";
    return false;
  }
  // Run looks at frames first, so without this refusal --seconds would be ignored silently.
  if (o.seconds && o.frames) {
    error = "give --seconds or --frames, not both";
    return false;
  }
  // Run and the bot's stopping rules read these only as limits on play, so a run without a bot has
  // no use for them.
  if ((o.runs || o.distance || o.soak || o.life) && !o.bot) {
    error = "--runs, --distance, --soak and --life are for the bot: add --bot";
    return false;
  }
  if (!o.replayPath.empty() && (o.bot || !o.recordPath.empty())) {
    error = "--replay plays a recording back on its own: no --bot or --record with it";
    return false;
  }
  return true;
}

}  // namespace hosts
