#include "ui/BestMarker.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "progress/Savadata.h"
#include "runner/Character.h"
#include "track/CreatePlatforms.h"
#include "track/ObjectPooler.h"
#include "ui/Localization.h"

namespace {

float Flat(const engine::Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

float BestMarker::popScale() const {
  if (sincePass < 0 || sincePass > popSeconds) return 0;
  // in fast and a little past its size, held, then shrunk away
  const float t = sincePass;
  if (t < 0.18f) return 1.25f * t / 0.18f;
  if (t < 0.3f) return 1.25f - 0.25f * (t - 0.18f) / 0.12f;
  if (t > popSeconds - 0.2f) return std::max(0.0f, (popSeconds - t) / 0.2f);
  return 1;
}

void BestMarker::Arm() {
  armed = true;
  best = Savadata::Instance().GetDistance();
  isPlaced = isPassed = false;
  sincePass = -1;
  if (engine::GameObject* g = gate.Get()) g->SetActive(false);
  if (engine::GameObject* pop = newBestPop.Get()) pop->SetActive(false);
  if (engine::Text* text = label.Get()) {
    world().Get<Localization>().Format(text->text, "bestMarker", {best});
    text->gameObject().SetActive(false);
  }
}

void BestMarker::Update() {
  if (!GameManager::HasInstance()) return;
  GameManager& game = GameManager::Instance();
  const bool playing = game.Stategame() == State::playing;
  // a run begins when the state turns to playing with nothing run yet; a continue goes on
  if (playing && !wasPlaying && game.Distance() == 0) Arm();
  wasPlaying = playing;
  if (sincePass >= 0) {
    sincePass += static_cast<float>(world().clock().deltaTime());
    if (engine::GameObject* pop = newBestPop.Get()) {
      const float s = popScale();
      pop->SetActive(s > 0);
      pop->transform().SetLocalScale(engine::Vec3{s, s, 1});
    }
  }
  if (!armed || best <= 0) return;
  Character* runner = runnerSeen.Get();
  if (!runner || !runner->gameObject().activeInHierarchy()) {
    runner = world().FindObjectOfType<Character>();
    // a continue's revived runner stands at a revival point and counts on from the run's
    // distance, so the track's metres from it to the best are not the ones the dead runner had
    // left: the gate is placed again from where it stands
    if (runner && runner != runnerSeen.Get() && isPlaced && !isPassed) Unplace();
    runnerSeen = runner;
  }
  // (a runner counts from the run's distance once it has started)
  if (runner && playing && runner->distance >= static_cast<float>(game.Distance())) {
    if (!isPlaced && !isPassed && static_cast<float>(best) - runner->distance <= placeAhead) Place(*runner);
    if (!isPassed && runner->distance >= static_cast<float>(best)) Pass();
  }
  FollowOnScreen();
}

void BestMarker::Place(const Character& runner) {
  const float remaining = static_cast<float>(best) - runner.distance;
  if (remaining <= 0) return;
  const engine::Vec3 here = runner.transform().position();
  const engine::Vec3 ahead = runner.transform().forward();
  const auto& modules = CreatePlatforms::Instance().ListPlatforms();
  engine::Vec3 from = here;
  float walked = 0;
  for (size_t i = 0; i < modules.size(); ++i) {
    const engine::GameObject& module = *modules[i];
    if (module.childCount() == 0) continue;
    const engine::Vec3 exit = module.GetChild(0).transform().position();
    // the modules the runner is already past, still falling away behind it
    if (walked == 0 && glm::dot(exit - here, ahead) <= 0) continue;
    engine::Vec3 step = exit - from;
    step.y = 0;
    const float length = Flat(step);
    if (length <= 0 || walked + length < remaining) {
      walked += length;
      from = exit;
      continue;
    }
    engine::Vec3 spot;
    engine::Quat facing;
    if (module.CompareTag("PlatformCurve")) {
      // a gate cannot stand across a turn: it stands at the start of the straight that follows
      if (i + 1 >= modules.size()) return;  // not laid yet: placed a frame later
      const engine::GameObject& next = *modules[i + 1];
      facing = next.transform().rotation();
      spot = exit + (facing * engine::kForward) * 0.75f;
    } else {
      // on the track's middle, whichever lane the runner is in
      facing = module.transform().rotation();
      const engine::Vec3 entry = module.transform().position();
      engine::Vec3 axis = exit - entry;
      axis.y = 0;
      const float span = Flat(axis);
      const engine::Vec3 onWay = from + step * ((remaining - walked) / length);
      spot = onWay;
      if (span > 0) {
        axis /= span;
        spot = entry + axis * std::clamp(glm::dot(onWay - entry, axis), 0.0f, span);
      }
    }
    spot.y = module.transform().position().y;
    at = spot;
    isPlaced = true;
    if (engine::GameObject* g = gate.Get()) {
      g->transform().SetPositionAndRotation(spot, facing);
      g->SetActive(true);
    }
    if (engine::Text* text = label.Get()) text->gameObject().SetActive(true);
    return;
  }
}

void BestMarker::Unplace() {
  isPlaced = false;
  if (engine::GameObject* g = gate.Get()) g->SetActive(false);
}

void BestMarker::Pass() {
  isPassed = true;
  sincePass = 0;
  if (AudioManager* audio = AudioManager::main.Get()) audio->Shot("stingBest");
  if (ObjectPooler* effects = ObjectPooler::instance.Get()) {
    if (engine::GameObject* burst = effects->GetPooledObject("PowerUps")) {
      burst->transform().SetPositionAndRotation(at + engine::kUp * 2.5f, engine::Identity());
      burst->SetActive(true);
    }
  }
  if (engine::GameObject* pop = newBestPop.Get()) pop->SetActive(true);
}

void BestMarker::FollowOnScreen() {
  engine::Text* text = label.Get();
  if (!text) return;
  engine::GameObject& shown = text->gameObject();
  engine::GameObject* g = gate.Get();
  engine::GameObject* eye = camera.Get();
  if (!eye) {
    eye = world().FindWithTag("MainCamera");
    camera = eye;
  }
  const int w = world().input().screenWidth, h = world().input().screenHeight;
  if (!isPlaced || !g || !g->activeSelf() || !eye || w <= 0 || h <= 0) {
    if (shown.activeSelf()) shown.SetActive(false);
    return;
  }
  const engine::Camera* lens = eye->GetComponent<engine::Camera>();
  const engine::CameraView view = engine::CameraView::Make(
      eye->transform().position(), eye->transform().rotation(), lens ? lens->fieldOfView : 60.0f,
      static_cast<float>(w) / static_cast<float>(h), lens ? lens->nearClip : 0.1f, lens ? lens->farClip : 120.0f);
  engine::Vec3 screen;
  const bool inView = view.WorldToScreen(at + engine::kUp * bannerHeight, w, h, screen);
  const engine::GameObject* parent = shown.parent();
  const engine::RectTransform* frame = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  engine::RectTransform* rect = shown.GetComponent<engine::RectTransform>();
  engine::Vec2 local;
  if (!inView || !frame || !rect || !frame->toScreen().Invert({screen.x, screen.y}, local)) {
    if (shown.activeSelf()) shown.SetActive(false);
    return;
  }
  if (!shown.activeSelf()) shown.SetActive(true);
  rect->SetLocalPosition({local.x, local.y, 0});
  // nearer, bigger: the label keeps to the gate's size as it comes up
  const float distance = Flat(at - eye->transform().position());
  const float scale = std::clamp(14.0f / std::max(distance, 1.0f), 0.45f, 1.4f);
  shown.transform().SetLocalScale(engine::Vec3{scale, scale, 1});
}
