#include <cmath>
#include <cstring>
#include <memory>

#include "content/ColorSafeParts.h"
#include "content/ContentParts.h"
#include "content/SceneParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "pickups/Book.h"
#include "pickups/Coin.h"
#include "pickups/Cup.h"
#include "pickups/Diamont.h"
#include "pickups/Hammer.h"
#include "pickups/Shield.h"

namespace content {

namespace {

struct Look {
  engine::MeshShape shape;
  engine::Vec3 size;
  engine::Vec4 color;
  engine::Vec4 glow;  // emission; black for none
  engine::Surface surface = engine::Surface::Plain;
  float halo = 0;  // a glowing halo, times the piece's size
};

// A pickup piece: the trigger volume on the root, child 0 where its effect shows, child 1 its
// turning look.
template <class Kind>
void BuildPickup(engine::GameObject& root, const Look& look, float radius) {
  engine::World& world = root.world();
  world.CreateObject("EffectPoint", &root).transform().SetLocalPosition({0, 0.5f, 0});

  engine::GameObject& shape = Part(root, "Look", look.shape, look.size, {0, 0.5f, 0}, look.color);
  auto& mesh = *shape.GetComponent<engine::MeshRenderer>();
  mesh.material().surface = look.surface;
  mesh.material().halo = look.halo;
  if (look.glow != engine::Vec4(0, 0, 0, 1)) {
    mesh.material().emissionColor = look.glow;
    mesh.material().EnableKeyword("_EMISSION");
  }
  engine::Motion spin;
  spin.duration = 1.6f;
  spin.loop = true;
  // a flat disc (a coin) stands on edge, so that it shows its face as it turns
  const bool flat = look.shape == engine::MeshShape::Cylinder && look.size.y < 0.15f;
  spin.apply = [flat](engine::GameObject& piece, float s) {
    // turns and bobs; the pose depends on the spin's time alone, and the pickups laid together
    // (a module's row of coins) share it, so the last one worked out is kept for the next
    static const engine::Quat onEdge = engine::Euler(90, 0, 0);  // once, not every frame
    struct Pose {
      float s = -1;
      bool flat = false;
      engine::Quat rotation{1, 0, 0, 0};
      float y = 0;
    };
    static Pose last;
    if (std::memcmp(&last.s, &s, sizeof s) != 0 || last.flat != flat) {
      last.s = s;
      last.flat = flat;
      last.rotation = engine::Euler(0, 360.0f * s / 1.6f, 0) * (flat ? onEdge : engine::Identity());
      last.y = 0.5f + 0.08f * std::sin(s / 1.6f * 6.2831853f);
    }
    piece.transform().SetLocalRotation(last.rotation);
    engine::Transform& moved = piece.transform();
    engine::Vec3 at = moved.localPosition();
    at.y = last.y;
    moved.SetLocalPosition(at);
  };
  engine::AnimatorController turning;
  turning.AddState("Spin", spin);
  auto& turner = shape.AddComponent<engine::Animator>();
  turner.SetController(std::move(turning));
  turner.cullingMode = engine::Animator::CullingMode::CullUpdateTransforms;  // the pose is the spin's time's alone

  // on the layer that queries skip by default, so coins never block a watch line or a shot
  root.SetLayer(engine::LayerMask::IgnoreRaycast);
  auto& volume = root.AddComponent<engine::SphereCollider>();
  volume.isTrigger = true;
  volume.radius = radius;
  volume.center = {0, 0.5f, 0};
  root.AddComponent<Kind>();
  colorsafe::PickupRing(root, 0.42f);
}

// a pooled effect: it hands itself back to the pool when its burst is over
void BuildEffect(engine::GameObject& root, engine::Vec4 color, float duration, float flash) {
  AddBurst(root, {color, duration, 60, 0.12f, flash, 3, engine::ParticleSystem::StopAction::Deactivate});
}

}  // namespace

void AddPickupContent(engine::World& world) {
  auto& t = world.templates();
  const Look gold{engine::MeshShape::Cylinder, {0.5f, 0.08f, 0.5f}, {1.0f, 0.8f, 0.2f, 1}, {0.55f, 0.38f, 0.05f, 1},
                  engine::Surface::Gold, 1.9f};
  const Look gem{engine::MeshShape::Sphere, {0.42f, 0.55f, 0.42f}, {0.5f, 0.89f, 1.0f, 1}, {0.2f, 0.5f, 0.8f, 1},
                 engine::Surface::Gem, 2.6f};
  const Look book{engine::MeshShape::Box, {0.5f, 0.15f, 0.4f}, {0.55f, 0.2f, 0.15f, 1}, {0.15f, 0.05f, 0.02f, 1},
                  engine::Surface::Cloth, 2.0f};
  const Look cup{engine::MeshShape::Cylinder, {0.3f, 0.5f, 0.3f}, {0.95f, 0.75f, 0.3f, 1}, {0.3f, 0.22f, 0.02f, 1},
                 engine::Surface::Gold, 2.0f};
  const Look hammer{engine::MeshShape::Box, {0.5f, 0.25f, 0.25f}, {0.55f, 0.55f, 0.6f, 1}, {0.12f, 0.12f, 0.16f, 1},
                    engine::Surface::Metal, 2.0f};
  const Look shield{engine::MeshShape::Cylinder, {0.7f, 0.1f, 0.7f}, {0.3f, 0.5f, 0.9f, 1}, {0.1f, 0.25f, 0.7f, 1},
                    engine::Surface::Metal, 2.0f};
  t.Add({"Coin", "Untagged", [gold](engine::GameObject& r) { BuildPickup<Coin>(r, gold, 0.5f); }});
  t.Add({"Diamont", "Untagged", [gem](engine::GameObject& r) { BuildPickup<Diamont>(r, gem, 0.6f); }});
  t.Add({"Book", "Untagged", [book](engine::GameObject& r) { BuildPickup<Book>(r, book, 0.6f); }});
  t.Add({"Cup", "Untagged", [cup](engine::GameObject& r) { BuildPickup<Cup>(r, cup, 0.6f); }});
  t.Add({"Hammer", "Untagged", [hammer](engine::GameObject& r) { BuildPickup<Hammer>(r, hammer, 0.6f); }});
  t.Add({"Shield", "Untagged", [shield](engine::GameObject& r) { BuildPickup<Shield>(r, shield, 0.7f); }});

  // the effects carry their pool keys as tags; a coin's flash stays small, as coins come many a
  // second and the runner must not wash out
  t.Add({"ParticleCoin", "ParticleCoin",
         [](engine::GameObject& r) { BuildEffect(r, {1.0f, 0.85f, 0.3f, 1}, 0.5f, 0.6f); }});
  t.Add({"PartivleDiamont", "PartivleDiamont",
         [](engine::GameObject& r) { BuildEffect(r, {0.4f, 0.8f, 1.0f, 1}, 0.7f, 1.6f); }});
  t.Add({"PowerUps", "PowerUps", [](engine::GameObject& r) { BuildEffect(r, {0.5f, 0.6f, 1.0f, 1}, 0.9f, 2.0f); }});

}

}  // namespace content
