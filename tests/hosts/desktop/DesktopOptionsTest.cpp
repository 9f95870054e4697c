#include "hosts/desktop/DesktopHost.h"
#include "hosts/desktop/DesktopOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hosts {
namespace {

TEST(DesktopOptionsTest, GoodCommandLines) {
  DesktopOptions o;
  std::string error;
  ASSERT_TRUE(ParseDesktopOptions({}, o, error)) << error;
  EXPECT_FALSE(o.frames);
  EXPECT_FALSE(o.help);

  o = {};
  ASSERT_TRUE(ParseDesktopOptions({"--frames", "30", "--screenshot", "out.png"}, o, error)) << error;
  EXPECT_EQ(o.frames, 30u);
  EXPECT_EQ(o.screenshotPath, "out.png");

  o = {};
  ASSERT_TRUE(ParseDesktopOptions({"--ads", "skip", "--games", "fails", "--review", "fails"}, o, error)) << error;
  EXPECT_EQ(o.services.ads, engine::AdQaMode::Skip);
  EXPECT_EQ(o.services.games, engine::GamesQaMode::Fails);
  EXPECT_EQ(o.services.review, engine::ReviewQaMode::Fails);

  o = {};
  ASSERT_TRUE(ParseDesktopOptions({}, o, error)) << error;
  EXPECT_FALSE(o.renderScale);  // the window's size decides
  for (const char* scale : {"0.25", "0.6", "1"}) {
    o = {};
    ASSERT_TRUE(ParseDesktopOptions({"--render-scale", scale}, o, error)) << error;
    EXPECT_FLOAT_EQ(o.renderScale.value_or(-1), std::stof(scale));
  }

  o = {};
  ASSERT_TRUE(ParseDesktopOptions({"--stats"}, o, error)) << error;
  EXPECT_TRUE(o.stats);

  for (const char* help : {"--help", "-h"}) {
    o = {};
    ASSERT_TRUE(ParseDesktopOptions({help}, o, error)) << error;
    EXPECT_TRUE(o.help);
  }
}

TEST(DesktopOptionsTest, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  const Case cases[] = {
      {{"--frames"}, "--frames"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "ten"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--frames", "99999999999999999999999"}, "--frames"},
      {{"--frames", "5", "--screenshot"}, "--screenshot"},
      {{"--screenshot", "a.png"}, "--frames"},  // which frame would it be?
      {{"--fullscreen"}, "--fullscreen"},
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
    EXPECT_FALSE(ParseDesktopOptions(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace hosts

TEST(DesktopOptionsTest, TheStatsLineNamesEachFigure) {
  hosts::FrameIntervals::Figures f;
  f.intervalMedianMs = 16.7;
  f.intervalP95Ms = 33.4;
  f.dropped = 12;
  f.callbackMs = 4.25;
  EXPECT_EQ(hosts::FrameStatsLine(f, 0.5),
            "brimvault: frames: interval median 16.7 ms, p95 33.4 ms, 12 dropped, callback 4.2 ms, render scale 0.50");
}
