#include "bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>

#include "bot/PlayerControls.h"
#include "content/TrackParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameManager.h"
#include "runner/Character.h"

namespace bot {

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();
constexpr float kLane = content::kLaneWidth;
constexpr double kSettle = 1.0;  // a player takes in a new screen before pressing

}  // namespace

Bot::Bot(BotSkill skill, uint64_t seed)
    : skillSet(std::move(skill)), random(seed * 2654435761u + 12345u), planner(skillSet) {
  record.reserve(64);
  // a developer's window into the bot's decisions: BRIMVAULT_BOT_TRACE=1 (or =hazards)
  if (const char* t = std::getenv("BRIMVAULT_BOT_TRACE")) {
    trace = stderr;
    traceHazards = std::string(t) == "hazards";
  }
}

void Bot::Say(const char* what) const {
  if (trace) std::fprintf(trace, "t=%.3f %s\n", now, what);
}

void Bot::TraceHazards() const {
  for (int i = 0; i < sight.hazardCount; ++i) {
    const Hazard& h = sight.hazards[static_cast<size_t>(i)];
    std::fprintf(trace, "  %s s=%.2f..%.2f l=%.2f..%.2f y=%.2f..%.2f\n", HazardKindName(h.kind), h.s0, h.s1, h.l0,
                 h.l1, h.bottom, h.top);
  }
}

double Bot::HandsDelay() {
  double delay = skillSet.reactionDelay;
  if (skillSet.jitter > 0) delay += (random.Value() * 2.0 - 1.0) * skillSet.jitter;
  if (skillSet.lateChance > 0 && random.Value() < skillSet.lateChance) delay += skillSet.lateBy;
  return std::max(0.0, delay);
}

void Bot::Press(engine::World& world, std::string_view control) {
  if (onPress) onPress(control);
  if (trace) std::fprintf(trace, "t=%.3f press %.*s\n", now, static_cast<int>(control.size()), control.data());
  PlayerControls::Press(world, control);
  lastPress = now;
}

void Bot::LearnRunner() {
  Character* runner = view.runner();
  if (!runner || learnedFrom == runner) return;
  learnedFrom = runner;
  planner.Learn(*runner);
}

void Bot::Steer(double dt) {
  if (trace && traceHazards) TraceHazards();
  if (trace)
    std::fprintf(trace, "t=%.3f lat=%.2f lane=%d air=%d v=%.2f curve=%d(%.2f) n=%d\n", now, sight.lateral, committedLane,
                 sight.airborne, sight.speed, sight.curveAhead, sight.curveS0, sight.hazardCount);
  const float v = std::max(sight.speed, 1.0f);
  const float planned = skillSet.reactionDelay;  // the bot times its swipes for its own hands
  const float lead = v * (planned + static_cast<float>(dt));  // track run before a swipe is read

  if (sight.airborne && !wasAirborne) takeoff = sight.position;
  wasAirborne = sight.airborne;

  TimeTurn(lead);
  const bool settled = NoteLane(dt);

  // a sideways swipe read over a curve's marker would turn or step on the curve: it must be read
  // before the runner's middle is within the marker's reach
  const bool nearCurve = sight.curveAhead && sight.curveS0 < lead + BotPlanner::kCurveReach;
  const bool canStep = !nearCurve && !turnQueued && now >= lateralFree && settled && !hands.Queued(Swipe::Left) &&
                       !hands.Queued(Swipe::Right);
  const bool canJump = !sight.airborne && !hands.Queued(Swipe::Up) && now >= jumpFree;
  // a jump swiped and not read yet leaves the ground about when the swipe is read
  const float pendingTakeoff = !sight.airborne && hands.Queued(Swipe::Up) ? lead : -1.0f;

  Steering steering;
  steering.now = now;
  steering.committedLane = committedLane;
  steering.lateralFree = lateralFree;
  steering.slideRead = slideRead;
  steering.slideRate = slideRate;
  steering.pendingTakeoff = pendingTakeoff;
  steering.takeoff = takeoff;
  steering.turnQueued = turnQueued;
  steering.canJump = canJump;
  steering.v = v;
  steering.lead = lead;
  const Plan plan = planner.Choose(sight, steering);
  if (trace)
    for (size_t i = 0; i < plan.lanes.size(); ++i)
      if (plan.played[i])
        std::fprintf(trace, "   lane %d runs=%.2f jump=%d score=%.2f\n", plan.lanes[i].lane, plan.lanes[i].runs,
                     plan.lanes[i].jumpAt, plan.scores[i]);
  Follow(plan.best, canStep, canJump);
}

void Bot::TimeTurn(float lead) {
  // turning comes first: the curve's marker must be under the runner when the swipe is read
  if (turnQueued && glm::dot(sight.forward, headingAtTurn) < 0.5f) turnQueued = false;
  if (turnQueued && now > turnFree) turnQueued = false;  // it came too late or not at all
  if (!sight.curveAhead || turnQueued || sight.airborne) return;
  const bool due = sight.curveS0 <= -1.0f + lead || sight.onMarker;
  if (!due || sight.curveS1 <= 0.3f) return;
  Say("turn");
  const double at = now + HandsDelay();
  hands.Queue(sight.turn > 0 ? Swipe::Right : Swipe::Left, at);
  slideRead = at + planner.SwipeRead();  // the turn slides the runner onto the new way's middle
  turnQueued = true;
  headingAtTurn = sight.forward;
  turnFree = now + 1.0;
  committedLane = 0;  // the turn lines the runner up on the middle of the new way
  // and the slide there must not be taken for a runner at rest in the lane it starts from
  lateralFree = at + planner.SwipeRead() + BotPlanner::kStepTime;
}

bool Bot::NoteLane(double dt) {
  // the lane the runner is in, once it has arrived there
  const float laneAt = sight.lateral / kLane;
  const int nearest = std::clamp(static_cast<int>(std::lround(laneAt)), -1, 1);
  // arrived: near a lane and no longer sliding (passing through the middle lane is not arriving)
  const bool settled = std::abs(sight.lateral - static_cast<float>(nearest) * kLane) < 0.25f &&
                       std::abs(sight.lateral - lastLateral) < 0.03f;
  slideRate = std::abs(sight.lateral - lastLateral) / static_cast<float>(std::max(dt, 1e-3));
  lastLateral = sight.lateral;
  if (!hands.Queued(Swipe::Left) && !hands.Queued(Swipe::Right) && settled && !turnQueued && now >= lateralFree)
    committedLane = nearest;
  return settled;
}

void Bot::Follow(const Choice& best, bool canStep, bool canJump) {
  if (best.lane != committedLane && canStep) {
    const int dir = best.lane > committedLane ? 1 : -1;
    Say(dir > 0 ? "step right" : "step left");
    const double at = now + HandsDelay();
    hands.Queue(dir > 0 ? Swipe::Right : Swipe::Left, at);
    slideRead = at + planner.SwipeRead();
    committedLane += dir;
    lateralFree = now + BotPlanner::kStepTime + 0.05;
  }
  if (best.jumpAt == 0 && canJump) {
    Say("jump");
    hands.Queue(Swipe::Up, now + HandsDelay());
    jumpFree = now + 0.25;
  }
}

void Bot::StartLife(engine::World&) {
  inLife = true;
  BotLife life;
  life.run = runIndex;
  life.life = lifeIndex;
  if (keepLives || record.empty()) record.push_back(life);
  else record.back() = life;
  committedLane = 0;
  turnQueued = false;
  if (lifeSpan > 0) attention = lifeSpan * (0.5 + random.Value());
}

void Bot::NoteDeath(engine::World& world) {
  inLife = false;
  ++deathCount;
  hands.Clear();
  if (record.empty()) return;
  BotLife& life = record.back();
  ClassifyDeath(world, life);
  if (trace) {
    std::fprintf(trace, "death t=%.2f cause=%s lat=%.2f lane=%d air=%d v=%.2f pos=(%.2f,%.2f,%.2f)\n", now,
                 life.cause.c_str(), sight.lateral, committedLane, sight.airborne, sight.speed, sight.position.x,
                 sight.position.y, sight.position.z);
    TraceHazards();
  }

  for (size_t i = 0; i < causeCount.size(); ++i)
    if (life.cause == kCauses[i]) ++causeCount[i];
}

void Bot::ClassifyDeath(engine::World& world, BotLife& life) {
  life.died = true;
  life.boosted = BotView::SpeedBarShown(world);
  // what killed it, as the last look saw it: nothing under the feet is a fall, else the
  // nearest thing that touches the runner
  life.distance = static_cast<float>(GameManager::Instance().Distance());
  if (sight.moduleUnder) life.module = sight.moduleUnder->name;
  Character* runner = view.runner();
  const engine::Vec3 at = runner ? runner->transform().position() : sight.position;
  engine::RaycastHit hit;
  const uint32_t ground = runner ? static_cast<uint32_t>(runner->layerGround) : ~0u;
  if (!world.Get<engine::PhysicsWorld>().Raycast(at + engine::kUp * 0.5f, -engine::kUp, hit, 3.0f, ground,
                                                  engine::QueryTriggers::Ignore)) {
    life.cause = "fall";
    return;
  }
  const float feet = at.y - sight.floorY;
  float nearest = kFar;
  life.cause = "other";
  for (int i = 0; i < sight.hazardCount; ++i) {
    const Hazard& h = sight.hazards[static_cast<size_t>(i)];
    const bool across = h.l1 > sight.lateral - planner.bodyRadius - 0.2f && h.l0 < sight.lateral + planner.bodyRadius + 0.2f;
    const bool high = h.top > feet - 0.3f && h.bottom < feet + planner.bodyHeight;
    if (!across || !high || h.s0 > 1.0f || h.s1 < -1.0f) continue;
    const float d = std::max(0.0f, std::max(h.s0, -h.s1));
    // a trap wins a tie: its volume and its solid stand together
    if (d < nearest - 1e-3f || (d <= nearest + 1e-3f && h.kind == HazardKind::Trap)) {
      nearest = d;
      life.cause = HazardKindName(h.kind);
    }
  }
}

void Bot::BeforeFrame(engine::World& world, double dt) {
  view.Look(world, sight);
  if (sight.screen != lastScreen) {
    if (trace) std::fprintf(trace, "t=%.3f screen %d\n", now, static_cast<int>(sight.screen));
    lastScreen = sight.screen;
    screenSince = now;
  }
  const double onScreen = now - screenSince;
  switch (sight.screen) {
    case Screen::Nothing:
    case Screen::Opening:
      break;
    case Screen::Menu:
      // the first press may only show the tutorial; a second one then starts the run
      if (onScreen > kSettle && now - lastPress > 2.0) {
        if (PlayerControls::Available(world, "btnTutor")) {
          Press(world, "btnTutor");  // the tutorial read, back to the menu
        } else if (PlayerControls::Available(world, playControl)) {
          Press(world, playControl);
          ++playCount;
        }
      }
      break;
    case Screen::Standing:
    case Screen::Advert:
      break;
    case Screen::Review:
      if (onScreen > kSettle && now - lastPress > 2.0 && PlayerControls::Available(world, "btnReviewNotNow"))
        Press(world, "btnReviewNotNow");
      break;
    case Screen::Playing:
      if (!inLife) StartLife(world);
      LearnRunner();
      if (lifeSpan <= 0 || record.back().seconds < attention) Steer(dt);
      break;
    case Screen::Dead:
      if (onScreen > kSettle + 0.2 && now - lastPress > 2.0) {
        if (continues && PlayerControls::Available(world, "btnDiamont")) {
          Press(world, "btnDiamont");
          ++continueCount;
          ++lifeIndex;
        } else if (continues && videoRun != runIndex && PlayerControls::Available(world, "btnVideo")) {
          // a player sits through one video a run, not one a death
          Press(world, "btnVideo");
          videoRun = runIndex;
          ++continueCount;
          ++lifeIndex;
        } else if (PlayerControls::Available(world, "btnRestart")) {
          Press(world, "btnRestart");
          ++restartCount;
          ++runIndex;
          lifeIndex = 0;
        }
      }
      break;
  }
  hands.Act(world.input(), now);
  now += dt;
}

void Bot::AfterFrame(engine::World& world) {
  Character* runner = view.runner();
  if (!inLife) return;
  if (!runner) {
    inLife = false;  // the runner went without a death seen (a restart)
    return;
  }
  BotLife& life = record.back();
  lastDistance = static_cast<float>(GameManager::Instance().Distance());
  life.distance = lastDistance;
  life.topSpeed = std::max(life.topSpeed, runner->speedMove);
  life.seconds += world.clock().deltaTime();
  if (!runner->IsCollision()) {
    if (life.shielded == 0) Say("shielded");

    life.shielded += world.clock().deltaTime();
  }
  const GameManager& game = GameManager::Instance();
  life.coins = game.scores;
  life.diamonds = game.diamont;
  if (!runner->IsAlive()) NoteDeath(world);
}

}  // namespace bot
