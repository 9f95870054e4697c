#include "bot/BotView.h"

#include <algorithm>
#include <cmath>

#include "services/ServicesScreens.h"
#include "content/TrackParts.h"
#include "enemies/CharacterBoss.h"
#include "enemies/Enemy.h"
#include "enemies/SpawnShot.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/GameManager.h"
#include "pickups/Pickup.h"
#include "pickups/Coin.h"
#include "pickups/Shield.h"
#include "runner/Character.h"
#include "track/CreatePlatforms.h"
#include "ui/GUIMannager.h"

namespace bot {

using engine::GameObject;
using engine::Vec3;

const char* HazardKindName(HazardKind kind) {
  switch (kind) {
    case HazardKind::Obstacle: return "obstacle";
    case HazardKind::Trap: return "trap";
    case HazardKind::Enemy: return "enemy";
    case HazardKind::Avoid: return "avoid";
  }
  return "obstacle";
}

namespace {

constexpr float kModule = content::kModuleLength;

bool Parallel(const Vec3& a, const Vec3& b) { return glm::dot(a, b) > 0.99f; }

// The interval a box covers along a unit axis of the world's two track directions.
void Project(const Vec3& min, const Vec3& max, const Vec3& axis, float& lo, float& hi) {
  const float a = glm::dot(min, axis), b = glm::dot(max, axis);
  // the axes are ±X or ±Z, so the box's corners project onto these two values
  lo = std::min(a, b);
  hi = std::max(a, b);
}

const GameObject* Marker(const GameObject& curve) {
  for (size_t i = 0; i < curve.childCount(); ++i) {
    const GameObject& child = curve.GetChild(i);
    if (child.CompareTag("CurveLeft") || child.CompareTag("CurveRight")) return &child;
  }
  return nullptr;
}

template <class T>
T* Find(const GameObject& object) {
  for (const auto& c : object.Components())
    if (auto* t = engine::ComponentCast<T>(c.get())) return t;
  return nullptr;
}

}  // namespace

Character* BotView::FindRunner(engine::World& world) {
  Character* c = seen.Get();
  if (!c || !c->gameObject().activeInHierarchy()) {
    c = world.FindObjectOfType<Character>();
    seen = c;
  }
  return c;
}

bool BotView::SpeedBarShown(engine::World& world) {
  const GUIMannager* gui = world.FindObjectOfType<GUIMannager>();
  const GameObject* bar = gui ? gui->pl_barSpeed.Get() : nullptr;
  return bar && bar->activeInHierarchy();
}

Screen BotView::Covering(engine::World& world) {
  if (!services) services = world.FindObjectOfType<ServicesScreens>();
  const ServicesScreens* screens = services.Get();
  if (!screens) return Screen::Nothing;
  const auto shown = [](const engine::Ref<GameObject>& o) { return o && o->activeInHierarchy(); };
  if (shown(screens->interstitial) || shown(screens->rewarded)) return Screen::Advert;
  if (shown(screens->reviewCard)) return Screen::Review;
  return Screen::Nothing;
}

Hazard* BotView::AddBox(Sight& out, const Vec3& min, const Vec3& max, float centre, HazardKind kind) {
  if (out.hazardCount >= Sight::kMaxHazards) return nullptr;
  Hazard h;
  Project(min - out.position, max - out.position, out.forward, h.s0, h.s1);
  if (h.s1 < -1.0f || h.s0 > horizon) return nullptr;
  Project(min, max, out.right, h.l0, h.l1);
  h.l0 -= centre;
  h.l1 -= centre;
  h.bottom = min.y - out.floorY;
  h.top = max.y - out.floorY;
  h.kind = kind;
  Hazard& added = out.hazards[static_cast<size_t>(out.hazardCount++)];
  added = h;
  return &added;
}

void BotView::Walk(const GameObject& object, Sight& out, float centre, uint32_t objectsMask, bool inEnemy, int depth) {
  if (!object.activeSelf()) return;
  // enemies stand on their module's root or one level below it
  if (!inEnemy && depth <= 2 && Find<Enemy>(object)) {
    inEnemy = true;
    if (Find<SpawnShot>(object) && glm::dot(object.transform().position() - out.position, out.forward) > 0)
      out.shooterAhead = true;
  }
  if (engine::LayerMask::Of(object.layer()) & objectsMask) {
    HazardKind kind = object.CompareTag("Armadilha") ? HazardKind::Trap : HazardKind::Obstacle;
    if (inEnemy) kind = HazardKind::Enemy;
    for (const auto& c : object.Components()) {
      auto* collider = engine::ComponentCast<const engine::Collider>(c.get());
      if (!collider) continue;
      const engine::Aabb box = collider->bounds();
      if (collider->registered()) AddBox(out, box.min, box.max, centre, kind);
      if (kind == HazardKind::Enemy && object.parent()) {
        // a swinging blade sweeps out across every lane in front of its pivot: wherever it is
        // now, the runner must be over that line when it gets there
        const Vec3 pivot = object.parent()->transform().position();
        const Vec3 half{0.3f, 0, 0.3f};
        const Vec3 wide = out.right * 6.0f;
        AddBox(out, glm::min(pivot - half - wide, pivot + half + wide) + Vec3{0, box.min.y - pivot.y, 0},
               glm::max(pivot - half - wide, pivot + half + wide) + Vec3{0, box.max.y - pivot.y, 0}, centre, kind);
      }
    }
  } else if (object.layer() == engine::LayerMask::IgnoreRaycast && out.pickupCount < Sight::kMaxPickups) {
    if (const ::Pickup* pickup = Find<::Pickup>(object)) {
      if (shieldWorth < 0 && engine::ComponentCast<const Shield>(pickup)) {
        // kept away from as firmly as from a pillar
        if (const auto* volume = Find<engine::Collider>(object); volume && volume->registered()) {
          const engine::Aabb box = volume->bounds();
          // a shield out of sight adds nothing, and the last hazard seen is not its to change
          if (Hazard* h = AddBox(out, box.min, box.max, centre, HazardKind::Avoid)) {
            h->bottom = 0;
            h->top = 10;
          }
        }
        return;
      }
      const Vec3 p = object.transform().position();
      const float s = glm::dot(p - out.position, out.forward);
      if (s > 0 && s < horizon)
        out.pickups[static_cast<size_t>(out.pickupCount++)] = {s, glm::dot(p, out.right) - centre,
                                                               engine::ComponentCast<const Coin>(pickup)     ? 1
                                                               : engine::ComponentCast<const Shield>(pickup) ? shieldWorth
                                                                                                     : 3};
    }
    return;
  }
  for (size_t i = 0; i < object.childCount(); ++i)
    Walk(object.GetChild(i), out, centre, objectsMask, inEnemy, depth + 1);
}

void BotView::LookAtModule(const GameObject& module, Sight& out, float centre, uint32_t objectsMask) {
  for (size_t i = 0; i < module.childCount(); ++i) Walk(module.GetChild(i), out, centre, objectsMask, false, 1);
}

void BotView::Look(engine::World& world, Sight& out) {
  out.hazardCount = 0;
  out.pickupCount = 0;
  out.curveAhead = false;
  out.onMarker = false;
  out.shooterAhead = false;
  out.turn = 0;
  out.moduleUnder = nullptr;

  if (const Screen cover = Covering(world); cover != Screen::Nothing) {
    out.screen = cover;
    return;
  }
  Character* runner = FindRunner(world);
  if (!runner) {
    // a runner that fell off the track is gone a moment after its death, while the game over's
    // panel still waits for an answer
    const GameManager* game = world.FindObjectOfType<GameManager>();
    const bool over = game && game->Stategame() == State::gameOver && !world.FindObjectOfType<CharacterBoss>();
    out.screen = over ? Screen::Dead : Screen::Nothing;
    return;
  }
  const engine::Transform& t = runner->transform();
  out.position = t.position();
  out.forward = t.forward();
  out.right = t.right();
  out.speed = runner->speedMove;
  out.airborne = runner->time > 0;

  const State state = GameManager::Instance().Stategame();
  // a dead runner in a run still playing is the moment before its game over shows, or the one
  // in which a continue takes hold
  if (!runner->IsAlive()) out.screen = state == State::gameOver ? Screen::Dead : Screen::Nothing;
  else if (state == State::playing) out.screen = runner->speedMove > 0 ? Screen::Playing : Screen::Standing;
  else if (world.FindObjectOfType<CharacterBoss>()) out.screen = Screen::Opening;
  else out.screen = Screen::Menu;
  if (out.screen == Screen::Menu || out.screen == Screen::Opening) return;

  // the track ahead on this heading, up to the curve that turns it
  const auto& modules = CreatePlatforms::Instance().ListPlatforms();
  bool haveCentre = false;
  float centre = 0;
  out.floorY = out.position.y;
  for (const GameObject* module : modules) {
    if (!module || !module->activeInHierarchy()) continue;
    const bool curve = module->CompareTag("PlatformCurve");
    float s0 = 0, s1 = 0;
    const GameObject* marker = curve ? Marker(*module) : nullptr;
    if (curve) {
      if (!marker) continue;
      const engine::Aabb box = marker->GetComponent<engine::Collider>() ? marker->GetComponent<engine::Collider>()->bounds()
                                                                        : engine::Aabb{};
      Project(box.min - out.position, box.max - out.position, out.forward, s0, s1);
      if (s1 < -0.5f) continue;
      const bool turnsHere = (marker->CompareTag("CurveRight") && Parallel(out.forward, engine::kForward)) ||
                             (marker->CompareTag("CurveLeft") && Parallel(out.forward, engine::kRight));
      float l0 = 0, l1 = 0;
      Project(box.min, box.max, out.right, l0, l1);
      const float across = glm::dot(out.position, out.right);
      const bool over = s0 <= 0 && s1 >= 0 && across >= l0 && across <= l1;
      if (over) {
        out.moduleUnder = module;
        out.floorY = module->transform().position().y;
      }
      if (!haveCentre) {
        centre = (l0 + l1) * 0.5f;
        haveCentre = true;
      }
      if (!turnsHere) continue;  // already turned: the track goes on along this heading
      out.curveAhead = true;
      out.curveS0 = s0;
      out.curveS1 = s1;
      out.turn = marker->CompareTag("CurveRight") ? 1 : -1;
      // the turn needs the runner's middle over the marker, a little way in
      out.onMarker = s0 <= -0.5f && s1 >= 0.6f;
      LookAtModule(*module, out, centre, static_cast<uint32_t>(runner->layerObjects));
      break;
    }
    if (!Parallel(module->transform().forward(), out.forward)) continue;
    const Vec3 root = module->transform().position();
    s0 = glm::dot(root - out.position, out.forward);
    s1 = s0 + kModule;
    if (s1 < -1.0f) continue;
    if (s0 > horizon) break;
    if (!haveCentre) {
      centre = glm::dot(root, out.right);
      haveCentre = true;
    }
    if (s0 <= 0 && s1 > 0) {
      out.moduleUnder = module;
      out.floorY = root.y;
    }
    LookAtModule(*module, out, centre, static_cast<uint32_t>(runner->layerObjects));
  }
  out.lateral = glm::dot(out.position, out.right) - centre;
  // after a jump's curve the runner still falls the last bit: it is in the air until its feet
  // are down
  out.airborne = out.airborne || out.position.y - out.floorY > 0.2f;  // it stands a skin above
}

}  // namespace bot
