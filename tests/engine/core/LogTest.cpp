#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// A window or a page never takes the log's lines: a long session writes a line a run or so, and
// the log must not grow with it.
TEST(LogTest, ALogNobodyTakesKeepsItsLatestLinesAndSaysWhatWent) {
  Log log;
  log.echoToStderr = false;
  log.Warning("early warning");
  const std::size_t written = 20 * Log::kKeptLines;
  for (std::size_t i = 1; i < written; ++i) log.Info("line " + std::to_string(i));
  const auto& lines = log.Lines();
  ASSERT_LE(lines.size(), Log::kKeptLines);
  EXPECT_GE(lines.size(), Log::kKeptLines / 2);
  EXPECT_EQ(lines.back().text, "line " + std::to_string(written - 1));
  // the lines left are the latest, in order, after the line that counts the rest
  const std::size_t kept = lines.size() - 1;
  for (std::size_t i = 1; i < lines.size(); ++i)
    ASSERT_EQ(lines[i].text, "line " + std::to_string(written - kept + i - 1)) << i;
  EXPECT_EQ(lines.front().level, LogLevel::Warning);  // the early warning is among what went
  EXPECT_EQ(lines.front().text,
            "log: " + std::to_string(written - kept) + " earlier lines dropped, 1 of them warnings or errors");

  // taking the lines starts the count again
  EXPECT_EQ(log.TakeLines().size(), kept + 1);
  for (std::size_t i = 0; i < Log::kKeptLines + 1; ++i) log.Info("again");
  EXPECT_EQ(log.Lines().front().level, LogLevel::Info);
  EXPECT_NE(log.Lines().front().text.find(" 0 of them"), std::string::npos) << log.Lines().front().text;
  EXPECT_TRUE(log.Contains("again"));
}

}  // namespace
}  // namespace engine
