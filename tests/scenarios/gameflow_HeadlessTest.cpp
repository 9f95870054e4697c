// The game flow and the track through the real headless executable, as QA runs it.
#include <gtest/gtest.h>

#include "hosts/headless/HeadlessProcess.h"
#include "support/TrackShape.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::vector<std::string> Names(const Json& modules) { return modules.get<std::vector<std::string>>(); }

TEST(GameFlowHeadless, ThreeSecondsInTheMenuShowTheOpeningStretchAndTheStoredDefaults) {
  const auto lines = Snapshots("--seconds 3 --seed 5", "");
  ASSERT_EQ(lines.size(), 1u);
  const Json& s = lines.back();
  EXPECT_EQ(s["state"], "menu");
  EXPECT_TRUE(track_shape::IsOpeningStretch(Names(s["track"]["modules"])));
  EXPECT_EQ(s["track"]["heading"], "base");
  EXPECT_NEAR(s["track"]["speedTime"].get<double>(), 4.5 / 7, 1e-6);
  const Json& settings = s["settings"];
  EXPECT_EQ(settings["score"], 50);
  EXPECT_EQ(settings["diamont"], 20);
  EXPECT_EQ(settings["avatar"], 1);
  EXPECT_EQ(settings["currentAvatar"], 0);
  EXPECT_EQ(settings["tutor"], 0);
  EXPECT_EQ(s["run"]["speedCharacter"], 7.0);
}

TEST(GameFlowHeadless, APlayingRunLaysStraightRunsOfFiveToNineBetweenAlternatingCurves) {
  const auto lines = Snapshots("--seed 9",
                                 "{\"at\":2,\"call\":\"GameManager.GameState\",\"args\":[\"playing\"]}\n"
                                 "{\"at\":2,\"call\":\"CreatePlatforms.StarPlatforms\"}\n"
                                 "{\"at\":2.01,\"dump\":\"started\"}\n"
                                 "{\"at\":12,\"dump\":\"later\"}\n"
                                 "{\"at\":42,\"dump\":\"full\"}\n"
                                 "{\"at\":42,\"call\":\"GameManager.GameState\",\"args\":[\"gameOver\"]}\n"
                                 "{\"at\":50,\"dump\":\"over\"}\n");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0]["state"], "playing");
  EXPECT_EQ(lines[0]["track"]["modules"].size(), 23u);  // the first curve, at once
  const Json& modules = lines[1]["track"]["modules"];
  // 10 s at 4.5 / 7 s a straight: 15 or 16 straights and a curve per run
  size_t curves = 0;
  EXPECT_TRUE(track_shape::CurvesAlternateWithRunsOfFiveToNine(Names(modules), 22, &curves));
  const size_t straights = modules.size() - 22 - curves;
  EXPECT_NEAR(static_cast<double>(straights), 10 / (4.5 / 7), 1.5);
  EXPECT_GE(curves, 2u);
  // nobody runs here, so the track fills up to the most it holds ahead and stays there, and a
  // game over on a full track lays nothing more
  const Json& full = lines[2]["track"]["modules"];
  EXPECT_EQ(full.size(), 40u);
  EXPECT_TRUE(track_shape::CurvesAlternateWithRunsOfFiveToNine(Names(full), 22, nullptr));
  EXPECT_EQ(lines[3]["state"], "gameOver");
  EXPECT_EQ(lines[3]["track"]["modules"], full);
}

}  // namespace
