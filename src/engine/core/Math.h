#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// World axes: x right, y up, z forward. A positive yaw turns forward towards right, so a
// quarter turn about the vertical makes a forward-facing object face the world's right.
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};

// Rotation from Euler angles in degrees, applied roll (z), then pitch (x), then yaw (y).
Quat Euler(float xDegrees, float yDegrees, float zDegrees);
inline Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
Vec3 EulerAngles(const Quat& q);  // degrees, each in [0, 360)
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// std::fmod(t, period), the very same bits, for a time that keeps growing: where the float
// remainder takes a long division, the double one is exact and quick.
float RepeatTime(float t, float period);
inline Quat Identity() { return Quat(1, 0, 0, 0); }

}  // namespace engine
