// The ghost's path: it reads back what it wrote, follows its samples between them, and a file
// the game cannot read is refused for a reason.
#include <gtest/gtest.h>

#include <string>

#include "progress/GhostPath.h"

namespace {

TEST(GhostPath, FollowsItsSamplesInTimeAndReadsBackWhatItWrote) {
  GhostPath path;
  path.date = "2026-12-31";
  path.distance = 2;
  path.samples = {{0, 0, 0, 0, 0}, {0, 0, 0.7f, 0, 0.7f}, {0.1f, 0, 1.4f, 350, 1.4f}};
  GhostPath::Sample s;
  ASSERT_TRUE(path.At(0.05f, s));
  EXPECT_NEAR(s.z, 0.35f, 1e-4);
  ASSERT_TRUE(path.At(0.15f, s));
  EXPECT_NEAR(s.x, 0.05f, 1e-4);
  EXPECT_NEAR(s.yaw, -5.0f, 1e-3);  // the short way round, not through 180
  ASSERT_TRUE(path.At(0.2f, s));
  EXPECT_FALSE(path.At(0.31f, s));  // where the attempt ended, the ghost is gone
  EXPECT_FALSE(path.At(-0.1f, s));
  GhostPath back;
  ASSERT_TRUE(GhostPath::Parse(path.Serialize(), back));
  EXPECT_EQ(back.date, path.date);
  EXPECT_EQ(back.distance, path.distance);
  ASSERT_EQ(back.samples.size(), 3u);
  EXPECT_NEAR(back.samples[2].yaw, 350, 1e-3);
}

TEST(GhostPath, RefusesWhatNoAttemptLeaves) {
  const std::string head = R"({"format":"brimvault-daily-ghost","version":1,"date":"2026-12-31","distance":3,"samples":)";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", "[1,"},
      {"another format", R"({"format":"brimvault-daily-best","version":1,"days":[]})"},
      {"a day that does not exist", R"({"format":"brimvault-daily-ghost","version":1,"date":"2026-02-30","distance":3,"samples":[]})"},
      {"a sample of four numbers", head + "[[0,0,0,0]]}"},
      {"a sample of text", head + R"([[0,0,"a",0,0]]})"},
      {"a sample out of reach", head + "[[0,0,1e300,0,0]]}"},
      {"a negative distance", R"({"format":"brimvault-daily-ghost","version":1,"date":"2026-12-31","distance":-3,"samples":[]})"},
  };
  for (const auto& c : cases) {
    GhostPath path;
    std::string why;
    EXPECT_FALSE(GhostPath::Parse(c.text, path, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  std::string many = head + "[";
  for (size_t i = 0; i <= GhostPath::kMaxSamples; ++i) many += (i ? ",[0,0,0,0,0]" : "[0,0,0,0,0]");
  GhostPath path;
  EXPECT_FALSE(GhostPath::Parse(many + "]}", path));
}

}  // namespace
