#include "camera/CamManager.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "hosts/headless/ScriptSections.h"
#include "runner/Character.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

Json Xyz(const engine::Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// The runner a script talks to: the active avatar's.
Character& RunnerOf(engine::World& world) {
  Character* c = world.FindObjectOfType<Character>();
  if (!c) throw CallError("no active runner in the scene");
  return *c;
}

CamManager& ManagerOf(engine::World& world) {
  CamManager* m = world.FindObjectOfType<CamManager>();
  if (!m) throw CallError("no camera manager in the scene");
  return *m;
}

float Number(const Json& args, size_t i, const char* what) {
  if (!args.is_array() || args.size() <= i || !args[i].is_number())
    throw CallError(std::string("expects ") + what + " as argument " + std::to_string(i + 1));
  return args[i].get<float>();
}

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

void AddRunnerCalls(ScriptCalls& calls) {
  calls.Add("Character.InitializeGame", [](engine::World& w, const Json&) -> Json {
    RunnerOf(w).InitializeGame();
    return nullptr;
  });
  calls.Add("Character.AnimScare", [](engine::World& w, const Json&) -> Json {
    RunnerOf(w).AnimScare();
    return nullptr;
  });
  calls.Add("Character.HitAttack", [](engine::World& w, const Json&) -> Json {
    RunnerOf(w).HitAttack();
    return nullptr;
  });
  calls.Add("Character.AddSpeed", [](engine::World& w, const Json& args) -> Json {
    Character& c = RunnerOf(w);
    c.StartRoutine(c.AddSpeed(Number(args, 0, "the new speed")));
    return nullptr;
  });
  calls.Add("Character.IsCollision", [](engine::World& w, const Json& args) -> Json {
    if (!args.is_array() || args.size() != 1 || !args[0].is_boolean())
      throw CallError("expects true or false");
    RunnerOf(w).IsCollision(args[0].get<bool>());
    return nullptr;
  });
  calls.Add("CamManager.CameraShakePlayer", [](engine::World& w, const Json& args) -> Json {
    ManagerOf(w).CameraShakePlayer(Number(args, 0, "the intensity"), Number(args, 1, "the time"));
    return nullptr;
  });
  calls.Add("CamManager.CameraShakeBoss", [](engine::World& w, const Json& args) -> Json {
    ManagerOf(w).CameraShakeBoss(Number(args, 0, "the intensity"), Number(args, 1, "the time"));
    return nullptr;
  });
  calls.Add("CamManager.CameraFollow", [](engine::World& w, const Json&) -> Json {
    ManagerOf(w).CameraFollow();
    return nullptr;
  });
  calls.Add("CamManager.CameraStart", [](engine::World& w, const Json&) -> Json {
    ManagerOf(w).CameraStart();
    return nullptr;
  });
  calls.Add("CamManager.Blending", [](engine::World& w, const Json&) -> Json { return ManagerOf(w).Blending(); });
}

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
  snapshot["camera"] = camera;
}

}  // namespace hosts
