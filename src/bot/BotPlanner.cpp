#include "bot/BotPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/TrackParts.h"
#include "engine/physics/CharacterController.h"
#include "runner/Character.h"

namespace bot {

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();
constexpr float kLane = content::kLaneWidth;

// margins the bot keeps around what it must miss
constexpr float kClearance = 0.08f;
// a kept lane may be left later: after each of this many waits, one longer than the last
constexpr int kLaterSteps = 8;
constexpr float kLaterSpacing = 0.1f;  // seconds
constexpr float kTurnDepth = 0.5f;  // how far over a curve's marker the runner is when the bot swipes the turn

}  // namespace

void BotPlanner::Learn(const Character& runner) {
  runnerTuning = runner.tuning;
  if (runner.controller) {
    bodyRadius = runner.controller->radius;
    bodyHeight = runner.controller->height;
  }
  // a player learns how high the runner jumps and for how long; the bot takes it from a
  // few looks at the jump's shape
  for (int i = 0; i < kJumpSamples; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(kJumpSamples - 1);
    jumpHeight[static_cast<size_t>(i)] = runner.jumpHeight * runner.jumpCurve.Evaluate(u);
  }
}

float BotPlanner::JumpHeightAt(float along) const {
  const float k = along / runnerTuning.jumpLength * static_cast<float>(kJumpSamples - 1);
  return jumpHeight[static_cast<size_t>(std::clamp(static_cast<int>(k), 0, kJumpSamples - 1))];
}

float BotPlanner::FeetAt(const Sight& sight, const Steering& steering, float ahead) const {
  if (!sight.airborne) return 0;
  const float u = glm::dot(sight.position - steering.takeoff, sight.forward) + ahead;
  if (u < 0 || u > runnerTuning.jumpLength) return 0;
  return JumpHeightAt(u);
}

Plan BotPlanner::Choose(const Sight& sight, const Steering& steering) const {
  // each lane, kept or stepped to as soon as the hands may swipe, with no jump or a jump from
  // each of a row of take-off points, is played out on the track ahead; the plan that runs
  // furthest wins, and of those that run clear, the one that asks least
  const BotWeights& w = skill.weights;
  const float v = steering.v;
  const int committedLane = steering.committedLane;
  const bool turnQueued = steering.turnQueued;
  const bool canJump = steering.canJump;
  const float horizonRun = std::min(12.0f, sight.curveAhead ? std::max(sight.curveS1, 1.0f) : 12.0f);
  Plan plan;
  plan.best.lane = committedLane;
  float bestScore = -kFar;
  for (int lane = -1; lane <= 1; ++lane) {
    // a lane a step away is played out even while the hands wait: the plan that a step cannot be
    // swiped for now may still be the one to follow, with its swipes when the hands are free
    if (lane != committedLane && turnQueued) continue;
    const int steps = std::abs(lane - committedLane);
    bool avoidedNoJump = false;
    const float noJump = Simulate(sight, steering, lane, -1, v, horizonRun, &avoidedNoJump);
    int firstClear = -1, lastClear = -1;
    float bestJump = -1;
    int bestJumpAt = -1;
    if (canJump && (noJump < horizonRun || avoidedNoJump))
      for (int k = 0; k < kTakeoffs; ++k) {
        bool avoided = false;
        const float runs = Simulate(sight, steering, lane, k, v, horizonRun, &avoided);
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
        if (Simulate(sight, steering, later, -1, v, horizonRun, &avoided, after) >= horizonRun && !avoided) {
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
      fragile = Simulate(sight, steering, lane, c.jumpAt, v + runnerTuning.boltBoost, horizonRun, &avoided) < horizonRun;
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
        pickups -= w.avoidedWorth;
    }
    // a lane clear for the next second is as good as any for now: there is time to leave it later
    const float enough = std::max(w.enoughRun, w.enoughSeconds * v);
    float score = (c.touchesAvoided ? -w.touchesAvoided : 0.0f) + (fragile ? -w.fragile : 0.0f) +
                  std::min(c.runs, enough) * w.perUnitRun - w.perStep * static_cast<float>(steps) -
                  (c.jumpAt >= 0 ? w.jump : 0.0f) + skill.greed * static_cast<float>(pickups) * w.perPickup;
    if (lane == committedLane) score += w.keepLane;  // no step without a reason
    const size_t slot = static_cast<size_t>(lane + 1);
    plan.lanes[slot] = c;
    plan.scores[slot] = score;
    plan.played[slot] = true;
    if (score > bestScore) {
      bestScore = score;
      plan.best = c;
    }
  }
  return plan;
}

float BotPlanner::Simulate(const Sight& sight, const Steering& steering, int lane, int jumpAt, float v,
                           float horizonRun, bool* touchesAvoided, float stepAfter) const {
  const float lead = steering.lead;
  const int committedLane = steering.committedLane;
  const double now = steering.now;
  const float atRest = 0.03f * runnerTuning.frameRate;  // a slide slower than this has come to rest
  // the runner's way from now under the plan: forward at its speed, sideways toward the lane
  // committed to and then, one step at a time, toward `lane`, up along a jump from take-off
  // point jumpAt; how far it runs before something touches it
  const float step = 1.0f / 40.0f;
  const float jumpFrom = jumpAt >= 0 ? lead + kTakeoffSpacing * static_cast<float>(jumpAt) : steering.pendingTakeoff;
  float lateral = sight.lateral;
  float target = static_cast<float>(committedLane) * kLane;
  const float goal = static_cast<float>(lane) * kLane;
  const float read = static_cast<float>(skill.reactionDelay) + SwipeRead();  // a swipe queued now is read then
  // the hands' rule for a sideways swipe: the last one's wait over, and the runner at rest in a lane
  float nextStep = std::max(read + stepAfter, static_cast<float>(steering.lateralFree - now) + read);
  int stepsLeft = std::abs(lane - committedLane);
  // the sideways slide aims at the point a lane's width across from where the swipe was read, a
  // point that falls behind as the runner runs on: the slide is quick at first and eases in slowly
  float aimBehind = v * static_cast<float>(std::max(0.0, now - steering.slideRead));  // how far behind the slide's point lies
  float settling = steering.slideRate;  // the last substep's sideways move, per second
  const float turnAt = sight.curveAhead ? sight.curveS0 + kTurnDepth + lead : kFar;
  for (float t = 0; t < 3.0f; t += step) {
    const float s = v * t;
    if (s > horizonRun) return horizonRun;
    const bool curveNear = sight.curveAhead && sight.curveS0 - s < lead + kCurveReach;
    if (stepsLeft > 0 && t >= nextStep && !curveNear && std::abs(lateral - target) < 0.25f && settling < atRest) {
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
        const float move = length > 1e-4f ? runnerTuning.sidewaysSpeed * dt * std::abs(d) / length : 0.0f;
        const float moved = std::abs(d) <= move ? std::abs(d) : move;
        lateral += d > 0 ? moved : -moved;
        settling = moved / dt;
        aimBehind += v * dt;
      }
    }
    float feet = FeetAt(sight, steering, s);
    if (jumpFrom >= 0 && s >= jumpFrom && s <= jumpFrom + runnerTuning.jumpLength) feet = JumpHeightAt(s - jumpFrom);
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

}  // namespace bot
