#include "content/DressingContent.h"

#include <memory>

#include "camera/ColorBackground.h"
#include "camera/FogFollowCamera.h"
#include "camera/LightIntensityFade.h"
#include "engine/render/Fog.h"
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
  post.material().surface = engine::Surface::Timber;

  engine::GameObject& flame = root.world().CreateObject("Flame", &root);
  flame.transform().SetLocalPosition({0, 0.45f, 0});
  // the flame itself: a hot core in a wide amber halo
  auto& fire = flame.AddComponent<engine::MeshRenderer>();
  fire.shape = engine::MeshShape::Sphere;
  fire.size = {0.16f, 0.26f, 0.16f};
  fire.material().color = {1.0f, 0.7f, 0.28f, 1};
  fire.material().emissionColor = {1.0f, 0.55f, 0.18f, 1};
  fire.material().EnableKeyword("_EMISSION");
  fire.material().halo = 5.0f;
  auto& light = flame.AddComponent<engine::Light>();
  light.color = {1.0f, 0.70f, 0.28f};  // amber
  light.intensity = 2.2f;
  light.range = 8;
  auto& fade = flame.AddComponent<LightIntensityFade>();
  fade.duration = cycle;
  fade.finalIntensity = 0.9f;
  // after the flame, which the flicker finds as the first child
  engine::GameObject& cup = root.world().CreateObject("Sconce", &root);
  cup.transform().SetLocalPosition({0, 0.32f, 0});
  auto& sconce = cup.AddComponent<engine::MeshRenderer>();
  sconce.shape = engine::MeshShape::Cylinder;
  sconce.size = {0.26f, 0.12f, 0.26f};
  sconce.material().color = {0.3f, 0.27f, 0.25f, 1};
  sconce.material().surface = engine::Surface::Metal;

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
  layer.tag = "FOG";  // the loading screen finds it by its tag, to pick the mood's colour
  layer.AddComponent<engine::Fog>();
  auto& renderer = layer.AddComponent<engine::MeshRenderer>();
  renderer.shape = engine::MeshShape::Plane;
  renderer.size = {400, 0, 400};
  renderer.material().color = {0.18f, 0.137f, 0.314f, 0.6f};  // violet until the loading screen picks a mood
  auto& tint = layer.AddComponent<ColorBackground>();
  tint.fog = &renderer;
  // the vault's haze, from deep indigo #1a1530 to violet #2e2350 and two tones between; four
  // of them, as the draw has always been made over four
  tint.cor = {{0.180f, 0.137f, 0.314f, 0.6f},
              {0.102f, 0.082f, 0.188f, 0.6f},
              {0.128f, 0.100f, 0.230f, 0.6f},
              {0.154f, 0.119f, 0.272f, 0.6f}};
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
  for (int i = -1; i < 3; ++i) {
    for (int side = -1; side <= 1; side += 2) {
      engine::GameObject& torch = world.CreateObject("Torch", &hall);
      torch.transform().SetLocalPosition({3.2f * static_cast<float>(side), 2.2f, 6.0f * static_cast<float>(i)});
      BuildTorch(torch, 0.28f + 0.05f * static_cast<float>((i + side + 4) % 3));
    }
  }
}

}  // namespace content
