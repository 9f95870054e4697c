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

}  // namespace
