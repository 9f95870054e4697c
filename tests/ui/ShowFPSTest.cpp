// The frame-rate label's text: halves go to the even neighbour.
#include <gtest/gtest.h>

#include "ui/ShowFPS.h"

TEST(ShowFPS, RoundsTheRateHalfToEven) {
  const std::pair<float, const char*> cases[] = {
      {59.5f, "FPS :60"}, {60.5f, "FPS :60"}, {61.5f, "FPS :62"}, {59.4f, "FPS :59"}, {144.0f, "FPS :144"}};
  for (const auto& [rate, text] : cases) EXPECT_EQ(ShowFPS::Format(rate), text) << rate;
}
