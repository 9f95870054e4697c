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
constexpr float kJumpLength = 5.0f;  // a jump spans this much track at any speed

// margins the bot keeps around what it must miss
constexpr float kClearance = 0.08f;
// how long a sideways step takes to all but arrive
constexpr double kStepTime = 0.16;
constexpr double kSettle = 1.0;  // a player takes in a new screen before pressing
constexpr float kCurveReach = 0.9f;  // how far before a curve's marker a sideways swipe is still a step
// a kept lane may be left later: after each of this many waits, one longer than the last
constexpr int kLaterSteps = 8;
constexpr float kLaterSpacing = 0.1f;  // seconds
constexpr float kShotBoost = 2.0f;  // how much faster a shot's hit makes the runner
constexpr float kTurnDepth = 0.5f;  // how far over a curve's marker the runner is when the bot swipes the turn
constexpr float kSlideSpeed = 15.0f;  // how fast the runner slides sideways
constexpr float kSwipeRead = 2.0f / 60.0f;  // a swipe is read in the second frame of the touch
constexpr float kAtRest = 0.03f * 60.0f;  // a slide slower than this has come to rest

}  // namespace

Bot::Bot(BotSkill skill, uint64_t seed) : skillSet(std::move(skill)), random(seed * 2654435761u + 12345u) {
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

void Bot::LearnJump() {
  Character* runner = view.runner();
  if (!runner || learnedFrom == runner) return;
  learnedFrom = runner;
  if (runner->controller) {
    bodyRadius = runner->controller->radius;
    bodyHeight = runner->controller->height;
  }
  // a player learns how high the runner jumps and for how long; the bot takes it from a
  // few looks at the jump's shape
  for (int i = 0; i < kJumpSamples; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(kJumpSamples - 1);
    jumpHeight[static_cast<size_t>(i)] = runner->jumpHeight * runner->jumpCurve.Evaluate(u);
  }
}

float Bot::FeetAt(float ahead) const {
  if (!sight.airborne) return 0;
  const float u = glm::dot(sight.position - takeoff, sight.forward) + ahead;
  if (u < 0 || u > kJumpLength) return 0;
  const float k = u / kJumpLength * static_cast<float>(kJumpSamples - 1);
  return jumpHeight[static_cast<size_t>(std::clamp(static_cast<int>(k), 0, kJumpSamples - 1))];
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

  // turning comes first: the curve's marker must be under the runner when the swipe is read
  if (turnQueued && glm::dot(sight.forward, headingAtTurn) < 0.5f) turnQueued = false;
  if (turnQueued && now > turnFree) turnQueued = false;  // it came too late or not at all
  if (sight.curveAhead && !turnQueued && !sight.airborne) {
    const bool due = sight.curveS0 <= -1.0f + lead || sight.onMarker;
    if (due && sight.curveS1 > 0.3f) {
      Say("turn");
      const double at = now + HandsDelay();
      hands.Queue(sight.turn > 0 ? Swipe::Right : Swipe::Left, at);
      slideRead = at + kSwipeRead;  // the turn slides the runner onto the new way's middle
      turnQueued = true;
      headingAtTurn = sight.forward;
      turnFree = now + 1.0;
      committedLane = 0;  // the turn lines the runner up on the middle of the new way
      // and the slide there must not be taken for a runner at rest in the lane it starts from
      lateralFree = at + kSwipeRead + kStepTime;
    }
  }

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

  // what to do: each lane, kept or stepped to as soon as the hands may swipe, with no jump or a
  // jump from each of a row of take-off points, is played out on the track ahead; the plan that
  // runs furthest wins, and of those that run clear, the one that asks least
  // a sideways swipe read over a curve's marker would turn or step on the curve: it must be read
  // before the runner's middle is within the marker's reach
  const bool nearCurve = sight.curveAhead && sight.curveS0 < lead + kCurveReach;
  const bool canStep = !nearCurve && !turnQueued && now >= lateralFree && settled && !hands.Queued(Swipe::Left) &&
                       !hands.Queued(Swipe::Right);
  const bool canJump = !sight.airborne && !hands.Queued(Swipe::Up) && now >= jumpFree;
  // a jump swiped and not read yet leaves the ground about when the swipe is read
  pendingTakeoff = !sight.airborne && hands.Queued(Swipe::Up) ? lead : -1.0f;
  const float horizonRun = std::min(12.0f, sight.curveAhead ? std::max(sight.curveS1, 1.0f) : 12.0f);
  struct Choice {
    int lane = 0;
    int jumpAt = -1;  // the take-off point's index, or none
    float runs = -1;
    bool clear = false;
    bool touchesAvoided = false;
  };
  Choice best;
  best.lane = committedLane;
  float bestScore = -kFar;
  for (int lane = -1; lane <= 1; ++lane) {
    // a lane a step away is played out even while the hands wait: the plan that a step cannot be
    // swiped for now may still be the one to follow, with its swipes when the hands are free
    if (lane != committedLane && turnQueued) continue;
    const int steps = std::abs(lane - committedLane);
    bool avoidedNoJump = false;
    const float noJump = Simulate(lane, -1, v, lead, horizonRun, &avoidedNoJump);
    int firstClear = -1, lastClear = -1;
    float bestJump = -1;
    int bestJumpAt = -1;
    if (canJump && (noJump < horizonRun || avoidedNoJump))
      for (int k = 0; k < kTakeoffs; ++k) {
        bool avoided = false;
        const float runs = Simulate(lane, k, v, lead, horizonRun, &avoided);
        if (runs >= horizonRun && !avoided) {
          if (firstClear < 0) firstClear = k;
          if (lastClear == k - 1 || lastClear < 0) lastClear = k;
        }
        if (runs > bestJump) {
          bestJump = runs;
          bestJumpAt = k;
        }
      }
    Choice c;
    c.lane = lane;
    if (noJump >= horizonRun && !avoidedNoJump) {
      c.runs = noJump;
      c.clear = true;
    } else if (firstClear >= 0) {
      c.runs = horizonRun;
      c.clear = true;
      c.jumpAt = (firstClear + lastClear) / 2;  // the middle of the take-off points that clear it
    } else if (bestJump > noJump) {
      c.runs = bestJump;
      c.jumpAt = bestJumpAt;
    } else {
      c.runs = noJump;
      c.touchesAvoided = avoidedNoJump;
    }
    // a lane kept for now may still be left later, once what stands in the way of the step has
    // been passed: kept, it runs clear if some later step does
    for (int later = -1; later <= 1 && lane == committedLane && !c.clear && !turnQueued; ++later) {
      if (later == lane) continue;
      for (int i = 1; i <= kLaterSteps && !c.clear; ++i) {
        bool avoided = false;
        const float after = kLaterSpacing * static_cast<float>(i);
        if (Simulate(later, -1, v, lead, horizonRun, &avoided, after) >= horizonRun && !avoided) {
          c.runs = horizonRun;
          c.clear = true;
          c.jumpAt = -1;
          c.touchesAvoided = false;
        }
      }
    }
    // a shot that hits speeds the runner up at once: with a shooter ahead, a plan that would not
    // hold at the speed a hit gives is taken only for want of a better one
    bool fragile = false;
    if (sight.shooterAhead && c.clear) {
      bool avoided = false;
      fragile = Simulate(lane, c.jumpAt, v + kShotBoost, lead, horizonRun, &avoided) < horizonRun;
    }
    int pickups = 0;
    const float centre = static_cast<float>(lane) * kLane;
    for (int i = 0; i < sight.pickupCount; ++i) {
      const Item& item = sight.pickups[static_cast<size_t>(i)];
      if (std::abs(item.l - centre) < kLane * 0.5f && item.s < horizonRun) pickups += item.worth;
    }
    // a shield, for a run that keeps away from them
    for (int i = 0; i < sight.hazardCount; ++i) {
      const Hazard& h = sight.hazards[static_cast<size_t>(i)];
      if (h.kind == HazardKind::Avoid && h.l1 > centre - kLane * 0.5f && h.l0 < centre + kLane * 0.5f && h.s0 < horizonRun)
        pickups -= 8;
    }
    // a lane clear for the next second is as good as any for now: there is time to leave it later
    const float enough = std::max(6.0f, 0.9f * v);
    float score = (c.touchesAvoided ? -5.0f : 0.0f) + (fragile ? -3.0f : 0.0f) + std::min(c.runs, enough) * 10.0f - 0.8f * static_cast<float>(steps) - (c.jumpAt >= 0 ? 0.3f : 0.0f) +
                  skillSet.greed * static_cast<float>(pickups) * 0.6f;
    if (lane == committedLane) score += 0.5f;  // no step without a reason
    if (trace) std::fprintf(trace, "   lane %d runs=%.2f jump=%d score=%.2f\n", lane, c.runs, c.jumpAt, score);
    if (score > bestScore) {
      bestScore = score;
      best = c;
    }
  }
  if (best.lane != committedLane && canStep) {
    const int dir = best.lane > committedLane ? 1 : -1;
    Say(dir > 0 ? "step right" : "step left");
    const double at = now + HandsDelay();
    hands.Queue(dir > 0 ? Swipe::Right : Swipe::Left, at);
    slideRead = at + kSwipeRead;
    committedLane += dir;
    lateralFree = now + kStepTime + 0.05;
  }
  if (best.jumpAt == 0 && canJump) {
    Say("jump");
    hands.Queue(Swipe::Up, now + HandsDelay());
    jumpFree = now + 0.25;
  }
}

float Bot::Simulate(int lane, int jumpAt, float v, float lead, float horizonRun, bool* touchesAvoided,
                    float stepAfter) const {
  // the runner's way from now under the plan: forward at its speed, sideways toward the lane
  // committed to and then, one step at a time, toward `lane`, up along a jump from take-off
  // point jumpAt; how far it runs before something touches it
  const float step = 1.0f / 40.0f;
  const float takeoff = jumpAt >= 0 ? lead + kTakeoffSpacing * static_cast<float>(jumpAt) : pendingTakeoff;
  float lateral = sight.lateral;
  float target = static_cast<float>(committedLane) * kLane;
  const float goal = static_cast<float>(lane) * kLane;
  const float read = static_cast<float>(skillSet.reactionDelay) + kSwipeRead;  // a swipe queued now is read then
  // the hands' rule for a sideways swipe: the last one's wait over, and the runner at rest in a lane
  float nextStep = std::max(read + stepAfter, static_cast<float>(lateralFree - now) + read);
  int stepsLeft = std::abs(lane - committedLane);
  // the sideways slide aims at the point a lane's width across from where the swipe was read, a
  // point that falls behind as the runner runs on: the slide is quick at first and eases in slowly
  float aimBehind = v * static_cast<float>(std::max(0.0, now - slideRead));  // how far behind the slide's point lies
  float settling = slideRate;  // the last substep's sideways move, per second
  const float turnAt = sight.curveAhead ? sight.curveS0 + kTurnDepth + lead : kFar;
  for (float t = 0; t < 3.0f; t += step) {
    const float s = v * t;
    if (s > horizonRun) return horizonRun;
    const bool curveNear = sight.curveAhead && sight.curveS0 - s < lead + kCurveReach;
    if (stepsLeft > 0 && t >= nextStep && !curveNear && std::abs(lateral - target) < 0.25f && settling < kAtRest) {
      target = lateral + (goal > target ? kLane : -kLane);
      --stepsLeft;
      aimBehind = 0;
      nextStep = t + static_cast<float>(kStepTime) + 0.05f;  // the hands wait as long after each swipe
    }
    if (std::abs(lateral - target) < 1e-3f) {  // at rest: nothing to slide
      lateral = target;
      settling = 0;
      aimBehind += v * step;
    } else {
      constexpr int kSub = 3;  // the runner moves in smaller steps than the plan looks
      for (int k = 0; k < kSub; ++k) {
        const float dt = step / kSub;
        const float d = target - lateral;
        const float length = std::sqrt(d * d + aimBehind * aimBehind);
        const float move = length > 1e-4f ? kSlideSpeed * dt * std::abs(d) / length : 0.0f;
        const float moved = std::abs(d) <= move ? std::abs(d) : move;
        lateral += d > 0 ? moved : -moved;
        settling = moved / dt;
        aimBehind += v * dt;
      }
    }
    float feet = FeetAt(s);
    if (takeoff >= 0 && s >= takeoff && s <= takeoff + kJumpLength) {
      const float k = (s - takeoff) / kJumpLength * static_cast<float>(kJumpSamples - 1);
      feet = jumpHeight[static_cast<size_t>(std::clamp(static_cast<int>(k), 0, kJumpSamples - 1))];
    }
    for (int i = 0; i < sight.hazardCount; ++i) {
      const Hazard& h = sight.hazards[static_cast<size_t>(i)];
      const float clearance = kClearance + (h.kind == HazardKind::Trap ? 0.12f : 0.0f);
      // the body's contacts reach a little past its radius (the mover's skin)
      const float r = bodyRadius + 0.1f;
      if (s + r + 0.15f > h.s0 && s - r < h.s1 && lateral + r > h.l0 && lateral - r < h.l1 && feet < h.top + clearance &&
          feet + bodyHeight > h.bottom) {
        if (h.kind != HazardKind::Avoid) return s;
        if (touchesAvoided) *touchesAvoided = true;  // harmless, but kept away from
      }
    }
    // on the ground and this far over the curve's marker, the turn's swipe has been read: what
    // lies further along this heading (a trap in the curve's outer corner) is never reached
    if (s >= turnAt && feet <= 0.0f) return horizonRun;
  }
  return horizonRun;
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
    const bool across = h.l1 > sight.lateral - bodyRadius - 0.2f && h.l0 < sight.lateral + bodyRadius + 0.2f;
    const bool high = h.top > feet - 0.3f && h.bottom < feet + bodyHeight;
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
        } else if (PlayerControls::Available(world, "btnPlay")) {
          Press(world, "btnPlay");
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
      LearnJump();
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
