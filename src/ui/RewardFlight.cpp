/*
 * Turns a rise in the score into a coin icon flying across the HUD. The score listener calls
 * Launch, which projects the runner to screen pixels and claims a slot in flights; Update then
 * moves each claimed icon towards the target and, on landing, restarts the bump timer that Bump
 * reads. Slot i of flights always belongs to flyer i, and a negative time marks it idle.
 */
#include "ui/RewardFlight.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "runner/Character.h"

namespace {

// Cubic ease-out: fast at first, slow at the end. Halfway through the time, 1 - 0.5 * 0.5 * 0.5 =
// 0.875 of the way is covered.
float Ease(float k) { return 1 - (1 - k) * (1 - k) * (1 - k); }

}  // namespace

int RewardFlight::Flying() const {
  int n = 0;
  for (const Flight& f : flights) n += f.t >= 0;
  return n;
}

// Half a sine wave over bumpSeconds: with 0.2 s and a scale of 1.3, it is 1 at landing, 1.3 after
// 0.1 s and 1 again at the end. The second test also avoids dividing by zero.
float RewardFlight::Bump() const {
  if (sinceLanding >= bumpSeconds || bumpSeconds <= 0) return 1;
  return 1 + (bumpScale - 1) * std::sin(3.14159265f * sinceLanding / bumpSeconds);
}

void RewardFlight::OnEnable() {
  // The current score is the baseline, so coins already counted launch nothing.
  lastScore = GameManager::HasInstance() ? GameManager::Instance().Scores() : 0;
  if (listener == 0) listener = GameManager::AddCollectionScore([this](int32_t score) {
    // a count that goes up is coins taken; one that is set back is a new run
    if (score > lastScore) Launch();
    lastScore = score;
  });
}

// The listener captures this, so it is removed before the component goes quiet. Icons in flight
// are dropped and the counter returns to its normal size, as no Update will finish them.
void RewardFlight::OnDisable() {
  if (listener != 0) GameManager::RemoveCollectionScore(listener);
  listener = 0;
  for (size_t i = 0; i < flights.size(); ++i) {
    flights[i].t = -1;
    if (engine::RectTransform* f = flyers[i].Get()) f->gameObject().SetActive(false);
  }
  sinceLanding = 1e9f;
  if (engine::GameObject* c = counter.Get()) c->transform().SetLocalScale(engine::Vec3{1});
}

// Converts screen pixels to the flyer's parent's space, the one its local position is set in.
// False when there is no parent rectangle or its transform can't be inverted.
bool RewardFlight::ToLocal(const engine::RectTransform& flyer, engine::Vec2 screen, engine::Vec2& local) const {
  const engine::GameObject* parent = flyer.gameObject().parent();
  const engine::RectTransform* frame = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  return frame && frame->toScreen().Invert(screen, local);
}

void RewardFlight::Launch() {
  const Character* runner = world().FindObjectOfType<Character>();
  const engine::GameObject* eye = world().FindWithTag("MainCamera");
  if (!runner || !eye) return;
  const int w = world().input().screenWidth, h = world().input().screenHeight;
  if (w <= 0 || h <= 0) return;
  const engine::Camera* lens = eye->GetComponent<engine::Camera>();
  const engine::CameraView view = engine::CameraView::Make(
      eye->transform().position(), eye->transform().rotation(), lens ? lens->fieldOfView : 60.0f,
      static_cast<float>(w) / static_cast<float>(h), lens ? lens->nearClip : 0.1f, lens ? lens->farClip : 120.0f);
  engine::Vec3 at;
  // The start point is one unit above the runner's position; if it can't be projected, no icon
  // flies.
  if (!view.WorldToScreen(runner->transform().position() + engine::kUp * 1.0f, w, h, at)) return;
  // a free icon, or the one that has flown longest
  int pick = -1;
  for (int i = 0; i < kFlyers && pick < 0; ++i)
    if (flights[static_cast<size_t>(i)].t < 0 && flyers[static_cast<size_t>(i)]) pick = i;
  if (pick < 0) pick = next;
  // The search for a free icon starts from 0 each time; next is used only when none is free, and
  // moves on round the ring, from 7 back to 0.
  next = (pick + 1) % kFlyers;
  if (!flyers[static_cast<size_t>(pick)]) return;
  flights[static_cast<size_t>(pick)] = {0, {at.x, at.y}};
  flyers[static_cast<size_t>(pick)]->gameObject().SetActive(true);
}

void RewardFlight::Update() {
  const float dt = static_cast<float>(world().clock().deltaTime());
  sinceLanding += dt;
  const engine::RectTransform* goal = target.Get();
  for (size_t i = 0; i < flights.size(); ++i) {
    Flight& f = flights[i];
    engine::RectTransform* flyer = flyers[i].Get();
    if (f.t < 0 || !flyer) continue;
    f.t += dt;
    const float k = seconds > 0 ? f.t / seconds : 1.0f;
    // Without a target the flight ends at once, and still counts as a landing.
    if (k >= 1 || !goal) {
      f.t = -1;
      flyer->gameObject().SetActive(false);
      sinceLanding = 0;
      continue;
    }
    const engine::Vec2 to = goal->toScreen().Apply(goal->rectMin() + goal->rectSize() * 0.5f);
    // up and over, not straight across: a little arc, eased into the counter
    const engine::Vec2 along = to - f.from;
    // A perpendicular to the path, 0.18 of its length: a 500-pixel flight bows out by up to 90
    // pixels, at half time, and by nothing at either end.
    const engine::Vec2 side = engine::Vec2(-along.y, along.x) * 0.18f;
    const engine::Vec2 screen = f.from + along * Ease(k) + side * std::sin(3.14159265f * k);
    engine::Vec2 local;
    if (ToLocal(*flyer, screen, local)) flyer->SetLocalPosition({local.x, local.y, 0});
    // The icon shrinks from 1.25 to 0.8 as it nears the counter.
    const float size = 1.25f - 0.45f * k;
    flyer->gameObject().transform().SetLocalScale(engine::Vec3{size, size, 1});
  }
  if (engine::GameObject* c = counter.Get()) {
    const float s = Bump();
    c->transform().SetLocalScale(engine::Vec3{s, s, 1});
  }
}
