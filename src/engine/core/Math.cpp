#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {
// The turn about one axis; no turn at all (+0 degrees) is the identity, the very bits the sine
// and cosine of +0 give, without working them out: most turns the game asks for are about one axis.
Quat AboutAxis(float degrees, const Vec3& axis) {
  if (degrees == 0 && !std::signbit(degrees)) return Quat(1, 0, 0, 0);
  return glm::angleAxis(glm::radians(degrees), axis);
}
}  // namespace

Quat Euler(float x, float y, float z) {
  const Quat qx = AboutAxis(x, kRight);
  const Quat qy = AboutAxis(y, kUp);
  const Quat qz = AboutAxis(z, kForward);
  return glm::normalize(qy * qx * qz);
}

float RepeatTime(float t, float period) {
  if (t >= 0 && t < period) return t;  // -0 stays -0, as fmod keeps it
  // up to 2^24 periods, the whole number of periods times the period fits a double exactly, and
  // so does what is left; a quotient rounded up or down by one is put right after
  if (!(t > 0) || !(period > 0) || !(t < period * 16777216.0f)) return std::fmod(t, period);
  const double x = t, y = period;
  double r = x - std::trunc(x / y) * y;
  if (r < 0) r += y;
  else if (r >= y) r -= y;
  return static_cast<float>(r);
}

Vec3 EulerAngles(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  const Mat4 m = glm::mat4_cast(q);
  // m = Ry * Rx * Rz; read the pitch from the forward column's height
  const float sinX = -m[2][1];
  float x, y, z;
  if (std::abs(sinX) < 0.99999f) {
    x = std::asin(sinX);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float radians) {
    float d = glm::degrees(radians);
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
  const float len = glm::length(forwardIn);
  if (len < 1e-6f) return Identity();
  const Vec3 f = forwardIn / len;
  Vec3 r = glm::cross(upIn, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kForward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(basis));
}

}  // namespace engine
