#include "hosts/headless/ScriptCall.h"
#include "hosts/headless/ScriptSections.h"

#include <cmath>

#include <string>

#include "content/TrackParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"

namespace hosts {

using Json = nlohmann::json;

namespace {

double Rounded(double v) { return std::round(v * 1e4) / 1e4; }

Json Position(const engine::Vec3& p) { return Json::array({Rounded(p.x), Rounded(p.y), Rounded(p.z)}); }

// Test and QA placements: a copy of a template on the runner's way, so that a script can make
// a run meet a chosen pickup or enemy; what happens then is the game's own doing.

engine::GameObject& RunnerBody() {
  GameManager& game = GameManager::Instance();
  if (game.currentAvatar < 0 || game.currentAvatar >= static_cast<int32_t>(game.avatar.size()))
    throw CallError("no runner in the scene");
  engine::GameObject* body = game.avatar[static_cast<size_t>(game.currentAvatar)].Get();
  if (!body) throw CallError("no runner in the scene");
  return *body;
}

const engine::Template& Placed(engine::World& world, const std::string& name) {
  const engine::Template* what = world.templates().Find(name);
  if (!what) throw CallError("no template named " + name);
  return *what;
}

}  // namespace

void AddPickupCalls(ScriptCalls& calls) {
  // ["Diamont", 5]: the pickup floats in the runner's lane, that far ahead
  AddCall(calls, "Pickup.PlaceAhead", [](engine::World& w, const std::string& name, float ahead) -> Json {
    const engine::Template& what = Placed(w, name);
    const engine::Transform& runner = RunnerBody().transform();
    const engine::Vec3 at = runner.position() + runner.forward() * ahead + engine::kUp * 0.8f;
    engine::GameObject& copy = w.Instantiate(what, at, engine::Identity());
    return Position(copy.transform().position());
  });
  // ["EnemySwing", 12]: the enemy stands at the track's right edge that far ahead, facing along
  // the run, as a module puts it
  AddCall(calls, "Enemy.PlaceAhead", [](engine::World& w, const std::string& name, float ahead) -> Json {
    const engine::Template& what = Placed(w, name);
    const engine::Transform& runner = RunnerBody().transform();
    const engine::Vec3 at = runner.position() + runner.forward() * ahead + runner.right() * content::kLaneWidth;
    engine::GameObject& copy = w.Instantiate(what, {at.x, 0, at.z}, runner.rotation());
    return Position(copy.transform().position());
  });
}

}  // namespace hosts
