#include "content/DressingContent.h"

#include <memory>

#include "camera/ColorBackground.h"
#include "camera/FogFollowCamera.h"
#include "camera/LightIntensityFade.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

// A flame light that flares and dies down, again and again: the torch's animation shows the
// flame afresh at the start of every cycle, and the flame's fade runs from bright to dim.
void BuildTorch(engine::GameObject& root, float cycle) {
  auto& post = root.AddComponent<engine::MeshRenderer>();
  post.shape = engine::MeshShape::Cylinder;
  post.size = {0.12f, 0.6f, 0.12f};
  post.material().color = {0.35f, 0.22f, 0.12f, 1};

  engine::GameObject& flame = root.world().CreateObject("Flame", &root);
  flame.transform().localPosition = {0, 0.4f, 0};
  auto& light = flame.AddComponent<engine::Light>();
  light.color = {1.0f, 0.6f, 0.25f};
  light.intensity = 1.6f;
  light.range = 7;
  auto& fade = flame.AddComponent<LightIntensityFade>();
  fade.duration = cycle;
  fade.finalIntensity = 0.9f;

  engine::Motion flicker;
  flicker.duration = cycle;
  flicker.loop = true;
  auto last = std::make_shared<float>(cycle);
  flicker.apply = [last](engine::GameObject& torch, float s) {
    // the cycle has begun again: show the flame anew, which restarts its fade
    if (s < *last && torch.childCount() > 0) {
      engine::GameObject& f = torch.GetChild(0);
      f.SetActive(false);
      f.SetActive(true);
    }
    *last = s;
  };
  engine::AnimatorController controller;
  controller.AddState("Flicker", flicker);
  root.AddComponent<engine::Animator>().SetController(std::move(controller));
}

void AddFog(engine::World& world) {
  engine::GameObject& layer = world.CreateObject("Fog");
  layer.tag = "FOG";
  auto& renderer = layer.AddComponent<engine::MeshRenderer>();
  renderer.shape = engine::MeshShape::Plane;
  renderer.size = {400, 0, 400};
  renderer.material().color = {0.25f, 0.2f, 0.3f, 0.6f};
  auto& tint = layer.AddComponent<ColorBackground>();
  tint.fog = &renderer;
  // the dungeon's moods: violet dusk, cold blue, ember red, moss green
  tint.cor = {{0.30f, 0.20f, 0.38f, 0.6f},
              {0.15f, 0.24f, 0.40f, 0.6f},
              {0.42f, 0.16f, 0.12f, 0.6f},
              {0.16f, 0.30f, 0.20f, 0.6f}};
  auto& follow = layer.AddComponent<FogFollowCamera>();
  follow.Offset = {0, 6, 0};
  // the camera is made with the camera content; built after it, the fog finds it here
  follow.cam = world.FindWithTag("MainCamera");
}

}  // namespace

void AddDressingContent(engine::World& world) {
  world.templates().Add({"Torch", "Untagged", [](engine::GameObject& root) { BuildTorch(root, 0.35f); }});

  AddFog(world);
  // torches on both walls of the dungeon's hall, each flickering at its own pace
  engine::GameObject& hall = world.CreateObject("Torches");
  for (int i = 0; i < 4; ++i) {
    for (int side = -1; side <= 1; side += 2) {
      engine::GameObject& torch = world.CreateObject("Torch", &hall);
      torch.transform().localPosition = {3.2f * static_cast<float>(side), 2.2f, 6.0f * static_cast<float>(i)};
      BuildTorch(torch, 0.28f + 0.05f * static_cast<float>((i + side + 2) % 3));
    }
  }
}

}  // namespace content
