#include "runner/GhostRunner.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "progress/Savadata.h"
#include "runner/Character.h"
#include "runner/RunnerPose.h"
#include "track/CreatePlatforms.h"

namespace {

float YawOf(const engine::Vec3& forward) { return std::atan2(forward.x, forward.z) * 57.2957795f; }

}  // namespace

bool GhostRunner::shown() const {
  const engine::GameObject* f = figure.Get();
  return f && f->activeSelf();
}

void GhostRunner::Awake() {
  // a run's path is taken into room made once, so that a frame never allocates for it
  taking.samples.reserve(GhostPath::kMaxSamples);
}

void GhostRunner::Update() {
  if (!GameManager::HasInstance()) return;
  GameManager& game = GameManager::Instance();
  const State state = game.Stategame();
  const bool playing = state == State::playing;
  // a run begins when the state turns to playing with nothing run yet; a continue goes on
  if (playing && !wasPlaying && game.Distance() == 0) {
    if (CreatePlatforms::DailyTrack()) BeginRun();
    else EndRun();
  }
  if (daily && wasPlaying && state == State::gameOver) Keep();
  wasPlaying = playing;
  if (!daily) return;
  const float dt = static_cast<float>(world().clock().deltaTime());
  if (playing && !game.isPaused()) {
    runTime += dt;
    Take(dt);
  }
  Follow(playing && !game.isPaused() ? dt : 0);
}

void GhostRunner::BeginRun() {
  daily = true;
  runTime = 0;
  sinceSample = GhostPath::kStep;  // the start is the first sample
  taking.samples.clear();
  taking.date = CreatePlatforms::Instance().daily().date();
  if (!loaded) {
    loaded = true;
    ghost.Load(world().dataDir(), world().log(), blocked);
  }
  if (engine::GameObject* old = figure.Get()) world().Destroy(*old);
  figure.Reset();
  figurePose = nullptr;
  if (ghost.date != taking.date || ghost.samples.empty()) return;
  const int avatar = GameManager::Instance().currentAvatar;
  if (avatar < 0 || avatar >= static_cast<int>(figures.size()) || !figures[static_cast<size_t>(avatar)]) return;
  engine::GameObject& copy = world().Instantiate(*figures[static_cast<size_t>(avatar)]);
  figure = copy;
  figurePose = copy.GetComponent<RunnerPose>();
  copy.SetActive(false);
}

void GhostRunner::EndRun() {
  daily = false;
  if (engine::GameObject* old = figure.Get()) world().Destroy(*old);
  figure.Reset();
  figurePose = nullptr;
}

void GhostRunner::Take(float dt) {
  sinceSample += dt;
  if (sinceSample + 1e-4f < GhostPath::kStep) return;
  sinceSample -= GhostPath::kStep;
  if (taking.samples.size() >= GhostPath::kMaxSamples) return;
  const Character* runner = world().FindObjectOfType<Character>();
  if (!runner) return;
  const engine::Vec3 p = runner->transform().position();
  taking.samples.push_back({p.x, p.y, p.z, YawOf(runner->transform().forward()), runner->distance});
}

void GhostRunner::Keep() {
  GameManager& game = GameManager::Instance();
  const int32_t distance = game.Distance();
  // the game over has stored the day's best already: this run's path is the day's ghost when
  // it is that best
  if (distance <= 0 || distance != Savadata::Instance().Daily().Best(taking.date)) return;
  if (ghost.date == taking.date && distance <= ghost.distance) return;
  taking.distance = distance;
  if (!blocked) taking.Save(world().dataDir(), world().log());
  // the next run of the day races this one
  ghost = taking;
  ghost.samples.shrink_to_fit();
}

void GhostRunner::Follow(float dt) {
  engine::GameObject* f = figure.Get();
  if (!f) return;
  GhostPath::Sample s;
  const bool running = GameManager::Instance().Stategame() == State::playing && ghost.At(runTime, s);
  if (!running) {
    // off the screens between runs, and gone where its attempt ended
    if (f->activeSelf()) f->SetActive(false);
    return;
  }
  if (!f->activeSelf()) f->SetActive(true);
  at = {s.x, s.y, s.z};
  ran = s.distance;
  f->transform().SetPositionAndRotation(at, engine::Euler(0, s.yaw, 0));
  GhostPath::Sample ahead;
  const float speed = ghost.At(runTime + GhostPath::kStep, ahead) ? (ahead.distance - s.distance) / GhostPath::kStep : 0;
  if (figurePose) figurePose->Run(dt, speed);
}
