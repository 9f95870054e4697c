/*
 * Checks how the desktop program's command line is read, what its usage text shows and how a line
 * of frame statistics is written. ParseDesktopOptions gets the words after the program's name; it
 * either fills a DesktopOptions and returns true, or returns false with a message. Good and bad
 * command lines are tables of cases, each parsed into new options so that no case sees the values
 * of another.
 */
#include "hosts/desktop/DesktopHost.h"
#include "hosts/desktop/DesktopOptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hosts {
namespace {

TEST(DesktopOptionsTest, GoodCommandLines) {
  struct Case {
    std::vector<std::string> args;
    // Looks only at the fields its case is about.
    std::function<void(const DesktopOptions&)> check;
  };
  // The edges of the ranges are accepted: 0 and 18446744073709551615 (2^64 - 1) for frames, 0.125
  // and 1 for the scale. The scale is read with value_or(-1), so an option left unset fails the
  // comparison with a clear number.
  const Case cases[] = {
      {{},
       [](const DesktopOptions& o) {
         EXPECT_FALSE(o.frames);
         EXPECT_FALSE(o.help);
         EXPECT_FALSE(o.stats);
         EXPECT_FALSE(o.renderScale);  // the window's size decides
         EXPECT_EQ(o.replayPath, "");
         EXPECT_EQ(o.services.ads, engine::AdQaMode::Normal);
       }},
      {{"--frames", "30", "--screenshot", "out.png"},
       [](const DesktopOptions& o) {
         EXPECT_EQ(o.frames, 30u);
         EXPECT_EQ(o.screenshotPath, "out.png");
       }},
      {{"--frames", "0"}, [](const DesktopOptions& o) { EXPECT_EQ(o.frames, 0u); }},
      {{"--frames", "18446744073709551615"}, [](const DesktopOptions& o) { EXPECT_EQ(o.frames, UINT64_MAX); }},
      {{"--ads", "skip", "--games", "fails", "--review", "fails"},
       [](const DesktopOptions& o) {
         EXPECT_EQ(o.services.ads, engine::AdQaMode::Skip);
         EXPECT_EQ(o.services.games, engine::GamesQaMode::Fails);
         EXPECT_EQ(o.services.review, engine::ReviewQaMode::Fails);
       }},
      {{"--render-scale", "0.125"}, [](const DesktopOptions& o) { EXPECT_FLOAT_EQ(o.renderScale.value_or(-1), 0.125f); }},
      {{"--render-scale", "0.6"}, [](const DesktopOptions& o) { EXPECT_FLOAT_EQ(o.renderScale.value_or(-1), 0.6f); }},
      {{"--render-scale", "1"}, [](const DesktopOptions& o) { EXPECT_FLOAT_EQ(o.renderScale.value_or(-1), 1.0f); }},
      {{"--stats"}, [](const DesktopOptions& o) { EXPECT_TRUE(o.stats); }},
      {{"--replay", "runs/a.replay"}, [](const DesktopOptions& o) { EXPECT_EQ(o.replayPath, "runs/a.replay"); }},
      // a switch takes no value: the next word is an option of its own
      {{"--stats", "--frames", "2"},
       [](const DesktopOptions& o) {
         EXPECT_TRUE(o.stats);
         EXPECT_EQ(o.frames, 2u);
       }},
      {{"--help"}, [](const DesktopOptions& o) { EXPECT_TRUE(o.help); }},
      {{"-h"}, [](const DesktopOptions& o) { EXPECT_TRUE(o.help); }},
  };
  for (const Case& c : cases) {
    DesktopOptions o;
    std::string error;
    ASSERT_TRUE(ParseDesktopOptions(c.args, o, error)) << error;
    c.check(o);
  }
}

TEST(DesktopOptionsTest, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    // Only a part of the message, so the rest of its wording may change.
    const char* mentions;
  };
  // Several of these get past a careless parser: strtoull accepts "-3" and wraps it round, number
  // parsers stop quietly at the "x" of "12x" and "0.5x", and "nan" is neither below 0.125 nor
  // above 1, so a check for being outside the range misses it.
  const Case cases[] = {
      {{"--frames"}, "--frames takes a whole number"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--frames", "99999999999999999999999"}, "--frames"},
      {{"--frames", "5", "--screenshot"}, "--screenshot needs a file"},
      {{"--frames", "5", "--screenshot", ""}, "--screenshot needs a file"},
      {{"--screenshot", "a.png"}, "--frames"},  // which frame would it be?
      {{"--fullscreen"}, "unknown option --fullscreen"},
      {{"--replay"}, "--replay needs a recording"},
      {{"--replay", ""}, "--replay needs a recording"},
      {{"--review", "maybe"}, "--review takes normal|fails"},
      {{"--ads"}, "ready|unready"},
      {{"--games", "maybe"}, "signed-out"},
      {{"--render-scale"}, "--render-scale"},
      {{"--render-scale", "0.1"}, "0.125 to 1"},
      {{"--render-scale", "1.5"}, "0.125 to 1"},
      {{"--render-scale", "half"}, "--render-scale"},
      {{"--render-scale", "0.5x"}, "--render-scale"},
      {{"--render-scale", "nan"}, "--render-scale"},
  };
  for (const Case& c : cases) {
    DesktopOptions o;
    std::string error;
    // Every case has at least one word, so args[0] exists.
    EXPECT_FALSE(ParseDesktopOptions(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(DesktopOptionsTest, TheUsageShowsEveryOption) {
  const std::string usage = DesktopUsage();
  // The first line alone, which is the summary of the player's options.
  const std::string line = usage.substr(0, usage.find('\n'));
  for (const char* flag : {"[--frames N]", "[--screenshot FILE]", "[--render-scale S]", "[--stats]", "[--replay FILE]",
                           "[--help]"})
    EXPECT_NE(line.find(flag), std::string::npos) << flag;
  // the QA's options are listed below it, with the words they take, but kept off the player's line
  for (const std::string flag : {"--ads", "--games", "--review"}) {
    EXPECT_EQ(line.find(flag), std::string::npos) << flag;
    // The line break and two spaces require the option to start a row of its own, not merely to be
    // mentioned somewhere.
    EXPECT_NE(usage.find("\n  " + flag + " MODE "), std::string::npos) << flag;
  }
  // The words come from the engine's own list, so a mode added there must appear in the help too.
  EXPECT_NE(usage.find(std::string("QA: ") + engine::AdQaModeWords()), std::string::npos);
  // a help of several lines keeps to its column
  EXPECT_NE(usage.find("the UI\n                     at full size"), std::string::npos) << usage;
}

}  // namespace
}  // namespace hosts

TEST(DesktopOptionsTest, TheStatsLineNamesEachFigure) {
  hosts::FrameIntervals::Figures f;
  f.intervalMedianMs = 16.7;
  f.intervalP95Ms = 33.4;
  f.dropped = 12;
  // 4.25 is exact in binary and lies halfway between 4.2 and 4.3; printf-style rounding takes the
  // even digit, so the line below says 4.2.
  f.callbackMs = 4.25;
  EXPECT_EQ(hosts::FrameStatsLine(f, 0.5),
            "brimvault: frames: interval median 16.7 ms, p95 33.4 ms, 12 dropped, callback 4.2 ms, render scale 0.50");
}
