#include "content/BestMarkerContent.h"

#include "content/ContentParts.h"
#include "content/TrackParts.h"
#include "content/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiColor.h"
#include "ui/BestMarker.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;

// gold, lit from within, so the gate reads far down the track through the fog
engine::MeshRenderer& Lit(GameObject& part, float glow) {
  auto& mesh = *part.GetComponent<engine::MeshRenderer>();
  mesh.material().emissionColor = {1.0f * glow, 0.72f * glow, 0.2f * glow, 1};
  mesh.material().halo = 0.35f;
  return mesh;
}

// Two posts at the track's edges and a banner over the three lanes, its lower edge above the
// follow view's highest point (as a door's lifted leaf), so the camera passes under it and the
// banner never fills the frame; none of it is solid.
void BuildGate(GameObject& gate) {
  const engine::Vec4 gold = engine::Rgb(0xffcc33);
  const float side = kLaneWidth * 1.5f + 0.3f;
  for (float x : {-side, side}) {
    Lit(BoxPiece(gate, "BestPost", {x, 3.1f, 0}, {0.28f, 6.2f, 0.28f}, gold), 0.55f);
    Lit(Part(gate, "BestLamp", engine::MeshShape::Sphere, Vec3{0.5f}, {x, 6.45f, 0}, gold), 1.4f);
  }
  Lit(BoxPiece(gate, "BestBanner", {0, 6.0f, 0}, {2 * side + 0.3f, 0.55f, 0.12f}, gold), 0.9f);
  // a line on the floor where the best ends
  Lit(BoxPiece(gate, "BestLine", {0, 0.03f, 0}, {2 * side, 0.04f, 0.16f}, gold), 0.7f);
  auto& light = gate.world().CreateObject("BestLight", &gate).AddComponent<engine::Light>();
  light.gameObject().transform().SetLocalPosition({0, 5.2f, 0});
  light.color = {1.0f, 0.78f, 0.35f};
  light.intensity = 2.2f;
  light.range = 9;
}

}  // namespace

void AddBestMarker(GameObject& hud) {
  engine::World& world = hud.world();
  GameObject& root = world.CreateObject("BestMarker");
  auto& marker = root.AddComponent<BestMarker>();
  GameObject& gate = world.CreateObject("BestGate", &root);
  BuildGate(gate);
  gate.SetActive(false);
  marker.gate = gate;

  // "BEST 412m" over the banner, following it on screen
  engine::Text& label = ui::Label(hud, "txtBestMarker", engine::Vec2(0, 0), engine::Vec2(0, 0), engine::Vec2(520, 110), "",
                                  64, engine::FontFace::Bold, ui::Gold());
  label.shadow = true;
  label.gameObject().SetActive(false);
  marker.label = label;

  // the moment of passing it: a pop in the middle of the screen
  GameObject& pop = ui::Widget(hud, "pl_newBest", engine::Vec2(0.5f, 0.5f), engine::Vec2(0.5f), engine::Vec2(0, 330),
                               engine::Vec2(860, 190));
  ui::PanelFace(pop, 60).raycastTarget = false;
  engine::Text& said = ui::LabelSaid(pop, "txtNewBestPop", engine::Vec2(0.5f), engine::Vec2(0, 0), engine::Vec2(820, 170),
                                     "newBestPop", 104, engine::FontFace::Bold, ui::Gold());
  said.shadow = true;
  pop.SetActive(false);
  marker.newBestPop = pop;
}

}  // namespace content
