#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/Math.h"

namespace {

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The quick paths must give what the plain formulas give, bit for bit: replays and snapshots
// depend on every rotation and every looped time coming out the same.
TEST(Math, EulerTurnsGiveTheBitsOfTheThreeAxisProduct) {
  const auto plain = [](float x, float y, float z) {
    const engine::Quat qx = glm::angleAxis(glm::radians(x), engine::kRight);
    const engine::Quat qy = glm::angleAxis(glm::radians(y), engine::kUp);
    const engine::Quat qz = glm::angleAxis(glm::radians(z), engine::kForward);
    return glm::normalize(qy * qx * qz);
  };
  const float angles[] = {0.0f, -0.0f, 90, -90, 180, 33.3f, 359.99f, 1e-7f, -721.5f};
  for (float x : angles)
    for (float y : angles)
      for (float z : angles) EXPECT_TRUE(SameBits(engine::Euler(x, y, z), plain(x, y, z))) << x << " " << y << " " << z;
  for (float y = -400; y < 400; y += 0.37f) EXPECT_TRUE(SameBits(engine::Euler(0, y, 0), plain(0, y, 0))) << y;
}

TEST(Math, RepeatTimeIsTheFloatRemainderBitForBit) {
  const float periods[] = {1.6f, 0.5f, 1.0f / 3, 5.0f, 1e-3f};
  for (float p : periods) {
    // a time summed frame by frame, as an animation's is, for a long while
    float t = 0;
    for (int i = 0; i < 200000; ++i) {
      t += 1.0f / 60;
      ASSERT_TRUE(SameBits(engine::RepeatTime(t, p), std::fmod(t, p))) << "t " << t << " period " << p;
    }
    // whole periods and a hair under them, where a rounded quotient is off by one
    for (int k = 1; k < 100000; k += 7) {
      const float whole = p * static_cast<float>(k);
      for (float x : {whole, std::nextafter(whole, 0.0f), std::nextafter(whole, 1e30f)})
        ASSERT_TRUE(SameBits(engine::RepeatTime(x, p), std::fmod(x, p))) << "t " << x << " period " << p;
    }
  }
  // the edges go the long way, or keep what fmod keeps
  const struct {
    float t, period;
  } edges[] = {{-0.0f, 1.6f}, {0.0f, 1.6f}, {-1.0f, 1.6f}, {INFINITY, 1.6f}, {NAN, 1.6f}, {3.0f, 0.0f}, {1e30f, 1.6f}};
  for (const auto& e : edges) {
    const float mine = engine::RepeatTime(e.t, e.period), theirs = std::fmod(e.t, e.period);
    EXPECT_TRUE(SameBits(mine, theirs) || (std::isnan(mine) && std::isnan(theirs))) << e.t << " " << e.period;
  }
}

}  // namespace
