#include <algorithm>

#include "content/TrackParts.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "track/Dungeon.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kCollapse = 0.8f;  // seconds the hall takes to come down: it is gone before the run view comes in

// The hall behind the start caves in: its walls and roof sink below the floor and lean away
// from the track, so the run's view behind the runner has open air once the smash is over.
engine::Motion Collapse() {
  return {kCollapse, false, [](GameObject& root, float t) {
            const float k = std::min(t / kCollapse, 1.0f);
            if (GameObject* ruins = root.FindChild("Ruins")) {
              ruins->transform().SetLocalPosition(Vec3{0, -6.5f * k * k, -1.5f * k});
              ruins->transform().SetLocalRotation(engine::Euler(-12.0f * k, 0, 0));
            }
          }};
}

// The hall is cut from the same warm grey blocks as the stone halls of the track.
GameObject& StoneLook(GameObject& piece) {
  piece.GetComponent<engine::MeshRenderer>()->material().surface = engine::Surface::Stone;
  return piece;
}

}  // namespace

void AddDungeon(engine::World& world) {
  world.templates().Add({"Dungeon", "Untagged", [](GameObject& root) {
                           root.AddComponent<Dungeon>();
                           // the three children the run set-up reads, in this order
                           Piece(root, "PlayerSpawn", {0, 0, -2});
                           GameObject& boss = Piece(root, "BossSpawn", {0, 0, -6});
                           boss.transform().SetLocalRotation(engine::Identity());
                           GameObject& anchor = Piece(root, "TrackAnchor", {0, 0, -1});
                           Piece(anchor, "ExitPoint", {0, 0, 1});  // where the first module goes
                           // the hall: a floor up to the track and the walls that fall
                           GameObject& hall = BoxPiece(root, "HallFloor", {0, -0.2f, -4.5f}, {7, 0.4f, 9},
                                                       {0.42f, 0.38f, 0.36f, 1});
                           StoneLook(hall);
                           Solid(hall, {7, 0.4f, 9}, kLayerGround);
                           GameObject& ruins = Piece(root, "Ruins", {0, 0, 0});
                           const engine::Vec4 stone{0.38f, 0.34f, 0.32f, 1};
                           for (float x : {-3.7f, 3.7f}) StoneLook(BoxPiece(ruins, "HallWall", {x, 2.5f, -4.5f}, {0.4f, 5, 9}, stone));
                           StoneLook(BoxPiece(ruins, "HallBack", {0, 2.5f, -9.2f}, {7.8f, 5, 0.4f}, stone));
                           StoneLook(BoxPiece(ruins, "HallRoof", {0, 5.2f, -4.5f}, {7.8f, 0.4f, 9.4f}, stone * 0.8f));
                           auto& anim = root.AddComponent<engine::Animator>();
                           engine::AnimatorController machine;
                           machine.AddState("standing").AddState("collapsed", Collapse()).OnTrigger("standing", "out", "collapsed");
                           anim.SetController(machine);
                         }});
}

}  // namespace content
