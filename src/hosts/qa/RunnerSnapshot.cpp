#include <cmath>

#include "camera/CamManager.h"
#include "camera/HitStaging.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "hosts/qa/CameraFigures.h"
#include "hosts/qa/SnapshotSections.h"
#include "runner/Character.h"
#include "runner/RunnerPose.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

Json Xyz(const engine::Vec3& v) { return Json::array({v.x, v.y, v.z}); }

const char* ViewName(const CamManager& m, const engine::VirtualCamera* live) {
  if (!live) return nullptr;
  if (live == m.camStart.Get()) return "start";
  if (live == m.camBoss.Get()) return "boss";
  if (live == m.camFollow.Get()) return "follow";
  return nullptr;
}

// The tag of the floor piece under the runner's feet (a curve marker reads "CurveLeft" or
// "CurveRight"), so that a script can tell when a turn can be made; null over nothing.
Json Under(engine::World& world, const Character& c) {
  engine::RaycastHit hit;
  const engine::Vec3 from = c.transform().position() + engine::kUp * 0.5f;
  if (!world.Get<engine::PhysicsWorld>().Raycast(from, -engine::kUp, hit, 1.5f, static_cast<uint32_t>(c.layerGround),
                                                 engine::QueryTriggers::Ignore))
    return nullptr;
  return hit.gameObject().tag;
}

}  // namespace

void AddRunnerSnapshot(engine::World& world, Json& snapshot) {
  Json runner = {{"present", false}};
  if (const Character* c = world.FindObjectOfType<Character>()) {
    runner = {{"present", true},
              {"position", Xyz(c->transform().position())},
              {"forward", Xyz(c->transform().forward())},
              {"isAlive", c->IsAlive()},
              {"isCollision", c->IsCollision()},
              {"speedMove", c->speedMove},
              {"distance", c->distance},
              {"under", Under(world, *c)}};
    // the figure's limbs, in degrees from hip and shoulder, forward positive, to a hundredth of
    // a degree: the swing comes from the maths library's sines, whose last bits differ between
    // the native and the browser's build, and the snapshots of the two must read the same
    if (const RunnerPose* p = c->gameObject().GetComponent<RunnerPose>()) {
      const LimbSwing& limbs = p->pose();
      const auto degrees = [](float d) { return std::round(static_cast<double>(d) * 100) / 100; };
      runner["pose"] = {{"leftLeg", degrees(limbs.leftLeg)},
                        {"rightLeg", degrees(limbs.rightLeg)},
                        {"leftArm", degrees(limbs.leftArm)},
                        {"rightArm", degrees(limbs.rightArm)}};
    }
  }
  snapshot["runner"] = runner;

  Json camera = {{"view", nullptr}, {"blending", false}, {"noise", Json::object()}};
  if (const CamManager* m = world.FindObjectOfType<CamManager>()) {
    const engine::VirtualCamera* live = m->stateCamera ? m->stateCamera->LiveCamera() : nullptr;
    if (const char* name = ViewName(*m, live)) camera["view"] = name;
    camera["blending"] = m->Blending();
    if (m->camStart) camera["noise"]["start"] = m->camStart->noise.amplitudeGain;
    if (m->camBoss) camera["noise"]["boss"] = m->camBoss->noise.amplitudeGain;
    if (m->camFollow) camera["noise"]["follow"] = m->camFollow->noise.amplitudeGain;
  }
  // what the shown view makes of the scene: room around it, and how much of the runner it sees
  static CameraFigures figures;
  const CameraFigures::Figures f = figures.Measure(world);
  camera["clearance"] = f.measured ? Json(f.clearance) : Json(nullptr);
  camera["runnerVisible"] = f.runnerPresent ? Json(f.runnerVisible) : Json(nullptr);
  // how a hit is landing on screen: the hit-stop's seconds left, the view's punch-in (a share
  // of the way to the runner) and the flash's light
  if (HitStaging::HasInstance()) {
    const HitStaging& h = HitStaging::Instance();
    camera["hit"] = {{"hitStop", h.HitStopLeft()}, {"punch", h.PunchShare()}, {"flash", h.FlashIntensity()}};
  }
  // where the shown view stands and looks, so that a tool can find a thing in the picture
  if (const engine::GameObject* eye = world.FindWithTag("MainCamera")) {
    const engine::Quat q = eye->transform().rotation();
    const auto* lens = eye->GetComponent<engine::Camera>();
    camera["eye"] = {{"position", Xyz(eye->transform().position())},
                     {"rotation", Json::array({q.w, q.x, q.y, q.z})},
                     {"fieldOfView", lens ? lens->fieldOfView : 60.0f}};
  }
  snapshot["camera"] = camera;
}

}  // namespace hosts
