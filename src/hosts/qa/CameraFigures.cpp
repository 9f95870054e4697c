/*
 * Measures what the main camera makes of the scene: the room around the eye, then the share of the
 * runner's sight points that lie in the view and are not hidden. The flags in the result tell
 * which figures hold. With no camera nothing is measured; with no runner body the clearance is
 * still set, but runnerPresent stays false.
 */
#include "hosts/qa/CameraFigures.h"

#include <cmath>

#include "engine/camera/ViewGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "runner/Character.h"

namespace hosts {

CameraFigures::Figures CameraFigures::Measure(engine::World& world) {
  Figures f;
  const engine::GameObject* eyeObject = world.FindWithTag("MainCamera");
  if (!eyeObject) return f;
  const Character* runner = world.FindObjectOfType<Character>();
  const engine::GameObject* figure = runner ? &runner->gameObject() : nullptr;
  // Must come before Clearance and Hiding, which answer from the pieces gathered here. The
  // runner's figure is passed along so that it is not taken for the nearest piece.
  geometry.Gather(world, figure);
  const engine::Vec3 eye = eyeObject->transform().position();
  f.measured = true;
  f.clearance = geometry.Clearance(eye);

  const auto* body = figure ? figure->GetComponent<engine::CharacterController>() : nullptr;
  if (!body) return f;
  f.runnerPresent = true;
  const engine::Camera* lens = eyeObject->GetComponent<engine::Camera>();
  const float fov = lens ? lens->fieldOfView : 60.0f;
  const float nearClip = lens ? lens->nearClip : 0.1f;
  const float farClip = lens ? lens->farClip : 120.0f;
  const int w = world.input().screenWidth, h = world.input().screenHeight;
  const float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
  // Half the view's height and width at a depth of 1. A 60 degree view gives tanY of about 0.577,
  // so a point 10 ahead is in view up to 5.77 above or below the centre.
  const float tanY = std::tan(0.5f * fov * 3.14159265f / 180.0f), tanX = tanY * aspect;
  const engine::Quat toView = glm::inverse(eyeObject->transform().rotation());
  int seen = 0;
  for (const engine::Vec3& p : engine::ViewGuard::SightPoints(runner->transform(), *body)) {
    const engine::Vec3 v = toView * (p - eye);  // +z ahead, +x right, +y up
    const bool inView = v.z > nearClip && v.z < farClip && std::fabs(v.x) <= tanX * v.z && std::fabs(v.y) <= tanY * v.z;
    const auto* hid = geometry.Hiding(eye, p);
    if (inView && !hid) ++seen;
  }
  // The share is out of five sight points: four seen reads 0.8.
  f.runnerVisible = static_cast<float>(seen) / 5.0f;
  return f;
}

}  // namespace hosts
