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
#include "engine/physics/Collider.h"
#include "game/GameManager.h"
#include "runner/Character.h"

namespace bot {

namespace {

constexpr float kFar = std::numeric_limits<float>::infinity();
constexpr float kLane = content::kLaneWidth;
constexpr float kJumpLength = 5.0f;  // a jump spans this much track at any speed

// margins the bot keeps around what it must miss
constexpr float kSideMargin = 0.04f;
constexpr float kClearance = 0.08f;
// how long a sideways step takes to all but arrive
constexpr double kStepTime = 0.16;
constexpr double kSettle = 1.0;  // a player takes in a new screen before pressing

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

double Bot::HandsDelay() {
  double delay = skillSet.reactionDelay;
  if (skillSet.jitter > 0) delay += (random.Value() * 2.0 - 1.0) * skillSet.jitter;
  if (skillSet.lateChance > 0 && random.Value() < skillSet.lateChance) delay += skillSet.lateBy;
  return std::max(0.0, delay);
}

void Bot::Press(engine::World& world, std::string_view control) {
  if (onPress) onPress(control);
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

bool Bot::Cleared(const Hazard& h) const {
  if (!sight.airborne) return false;
  const float need = h.top + kClearance;
  for (float s = h.s0 - bodyRadius - 0.2f; s <= h.s1 + bodyRadius + 0.05f; s += 0.1f)
    if (FeetAt(s) <= need) return false;
  return true;
}

bool Bot::InLane(const Hazard& h, int lane) const {
  const float c = static_cast<float>(lane) * kLane;
  return h.l1 > c - bodyRadius - kSideMargin && h.l0 < c + bodyRadius + kSideMargin && h.bottom < bodyHeight;
}

bool Bot::JumpWindow(const Hazard& h, float& lo, float& hi) const {
  // traps are felt a little below the feet too
  const float need = h.top + kClearance + (h.kind == HazardKind::Trap ? 0.1f : 0.0f);
  int first = -1, last = -1;
  for (int i = 0; i < kJumpSamples; ++i)
    if (jumpHeight[static_cast<size_t>(i)] > need) {
      if (first < 0) first = i;
      last = i;
    }
  if (first < 0) return false;
  const float step = kJumpLength / static_cast<float>(kJumpSamples - 1);
  const float w0 = static_cast<float>(first) * step, w1 = static_cast<float>(last) * step;
  // the body must be up over the whole of it, the forward test's reach included
  const float a = h.s0 - bodyRadius - 0.2f, b = h.s1 + bodyRadius + 0.05f;
  if (b - a > w1 - w0) return false;
  lo = b - w1;
  hi = a - w0;
  return true;
}

void Bot::PlanLane(int lane, LanePlan& plan) const {
  plan = {kFar, 0, 0, 0, false, 0};
  // the lane's hazards in order along the way
  std::array<int, Sight::kMaxHazards> order{};
  int n = 0;
  for (int i = 0; i < sight.hazardCount; ++i) {
    const Hazard& h = sight.hazards[static_cast<size_t>(i)];
    if (h.s1 + bodyRadius < -0.05f || !InLane(h, lane) || Cleared(h)) continue;
    order[static_cast<size_t>(n++)] = i;
  }
  std::sort(order.begin(), order.begin() + n, [this](int a, int b) {
    return sight.hazards[static_cast<size_t>(a)].s0 < sight.hazards[static_cast<size_t>(b)].s0;
  });
  float clusterStart = 0, lo = 0, hi = 0;
  bool inCluster = false;
  for (int k = 0; k < n; ++k) {
    const Hazard& h = sight.hazards[static_cast<size_t>(order[static_cast<size_t>(k)])];
    float hLo = 0, hHi = 0;
    if (!JumpWindow(h, hLo, hHi)) {
      plan.blockedAt = h.s0;
      break;
    }
    if (inCluster && h.s0 < clusterStart + kJumpLength) {
      const float nLo = std::max(lo, hLo), nHi = std::min(hi, hHi);
      if (nLo > nHi) {
        // one jump cannot take both, and there is no room to land between them
        if (h.s0 - clusterStart < kJumpLength) {
          plan.blockedAt = h.s0;
          break;
        }
      } else {
        lo = nLo;
        hi = nHi;
      }
    } else if (!inCluster) {
      inCluster = true;
      clusterStart = h.s0;
      lo = hLo;
      hi = hHi;
    } else {
      ++plan.jumps;  // a later jump; only the first is planned now
    }
  }
  if (inCluster) {
    ++plan.jumps;
    plan.jump = true;
    plan.takeoffLo = lo;
    plan.takeoffHi = hi;
  }
  const float c = static_cast<float>(lane) * kLane;
  for (int i = 0; i < sight.pickupCount; ++i) {
    const Item& p = sight.pickups[static_cast<size_t>(i)];
    if (std::abs(p.l - c) < kLane * 0.5f && p.s < plan.blockedAt) plan.pickups += p.worth;
  }
}



void Bot::Steer(double dt) {
  if (trace && traceHazards) for (int i = 0; i < sight.hazardCount; ++i) { const Hazard& h = sight.hazards[i]; fprintf(trace, "  %s s=%.2f..%.2f l=%.2f..%.2f y=%.2f..%.2f\n", HazardKindName(h.kind), h.s0, h.s1, h.l0, h.l1, h.bottom, h.top); }
  if (trace) std::fprintf(trace, "t=%.3f lat=%.2f lane=%d air=%d v=%.2f curve=%d(%.2f) n=%d\n", now, sight.lateral, committedLane, sight.airborne, sight.speed, sight.curveAhead, sight.curveS0, sight.hazardCount);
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
      hands.Queue(sight.turn > 0 ? Swipe::Right : Swipe::Left, now + HandsDelay());
      turnQueued = true;
      headingAtTurn = sight.forward;
      turnFree = now + 1.0;
      committedLane = 0;  // the turn lines the runner up on the middle of the new way
      lateralFree = now + 0.05;
    }
  }

  // the lane the runner is in, once it has arrived there
  const float laneAt = sight.lateral / kLane;
  const int nearest = std::clamp(static_cast<int>(std::lround(laneAt)), -1, 1);
  // arrived: near a lane and no longer sliding (passing through the middle lane is not arriving)
  const bool settled = std::abs(sight.lateral - static_cast<float>(nearest) * kLane) < 0.25f &&
                       std::abs(sight.lateral - lastLateral) < 0.03f;
  lastLateral = sight.lateral;
  if (!hands.Queued(Swipe::Left) && !hands.Queued(Swipe::Right) && settled && !turnQueued) committedLane = nearest;

  std::array<LanePlan, 3> plans{};
  for (int lane = -1; lane <= 1; ++lane) PlanLane(lane, plans[static_cast<size_t>(lane + 1)]);

  // sideways: leave a lane that is blocked ahead, or take one with pickups, when there is time
  const bool nearCurve = sight.curveAhead && sight.curveS0 < v * (planned + 0.45f) + 0.5f;
  if (!nearCurve && !turnQueued && now >= lateralFree && settled && !hands.Queued(Swipe::Left) &&
      !hands.Queued(Swipe::Right)) {
    const LanePlan& here = plans[static_cast<size_t>(committedLane + 1)];
    float best = -kFar;
    int bestLane = committedLane;
    for (int lane = -1; lane <= 1; ++lane) {
      const LanePlan& p = plans[static_cast<size_t>(lane + 1)];
      const int steps = std::abs(lane - committedLane);
      const float arrive = lead + v * static_cast<float>(kStepTime * steps) + 0.3f;
      bool reachable = p.blockedAt > arrive + bodyRadius + 0.3f;
      // on the way: the lanes crossed and the one left must be clear while the body is in them
      for (int k = 1; reachable && k <= steps; ++k) {
        const int through = committedLane + (lane > committedLane ? k : -k);
        const float from = lead + v * static_cast<float>(kStepTime * (k - 1)) - 0.4f;
        const float to = lead + v * static_cast<float>(kStepTime * k) + 0.6f;
        for (int i = 0; i < sight.hazardCount && reachable; ++i) {
          const Hazard& h = sight.hazards[static_cast<size_t>(i)];
          if (h.s1 + bodyRadius > from && h.s0 - bodyRadius < to && !Cleared(h) &&
              (InLane(h, through) || InLane(h, through + (lane > committedLane ? -1 : 1))))
            reachable = false;
        }
      }
      if (trace) std::fprintf(trace, "   lane %d blocked=%.2f jumps=%d reach=%d\n", lane, p.blockedAt, p.jumps, reachable);
      if (!reachable && lane != committedLane) continue;
      // an open lane beats any blocked one; of two blocked ones, the one blocked later
      const float open = p.blockedAt == kFar ? 100.0f : std::min(p.blockedAt, 60.0f);
      float score = open - 0.8f * static_cast<float>(steps) - 0.3f * static_cast<float>(p.jumps) +
                    skillSet.greed * static_cast<float>(p.pickups) * 0.6f;
      if (lane == committedLane) score += 0.5f;  // no step without a reason
      if (score > best) {
        best = score;
        bestLane = lane;
      }
    }
    (void)here;
    if (bestLane != committedLane) {
      const int dir = bestLane > committedLane ? 1 : -1;
      Say(dir > 0 ? "step right" : "step left");
      hands.Queue(dir > 0 ? Swipe::Right : Swipe::Left, now + HandsDelay());
      committedLane += dir;
      lateralFree = now + kStepTime + 0.05;
    }
  }

  // jumps: over what stands in the lane the runner is in or on its way to
  const LanePlan& mine = plans[static_cast<size_t>(committedLane + 1)];
  if (mine.jump && !sight.airborne && !hands.Queued(Swipe::Up) && now >= jumpFree) {
    const float target = std::min((mine.takeoffLo + mine.takeoffHi) * 0.5f, mine.takeoffHi - 0.15f);
    const float aim = std::max(target, mine.takeoffLo);
    if (aim - lead <= v * static_cast<float>(dt) * 0.5f) {
      Say("jump");
      hands.Queue(Swipe::Up, now + HandsDelay());
      jumpFree = now + 0.25;
    }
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
}

void Bot::NoteDeath(engine::World& world) {
  inLife = false;
  ++deathCount;
  hands.Clear();
  if (record.empty()) return;
  BotLife& life = record.back();
  ClassifyDeath(world, life);
  if (trace) {
    fprintf(trace, "death t=%.2f cause=%s lat=%.2f lane=%d air=%d v=%.2f curve=%d(%.2f..%.2f) turnq=%d pos=(%.2f,%.2f,%.2f) fwd=(%.1f,%.1f)\n", now, life.cause.c_str(), sight.lateral, committedLane, sight.airborne, sight.speed, sight.curveAhead, sight.curveS0, sight.curveS1, turnQueued, sight.position.x, sight.position.y, sight.position.z, sight.forward.x, sight.forward.z);
    std::vector<engine::Collider*> near;
    world.Get<engine::PhysicsWorld>().OverlapSphere(sight.position + engine::kUp * 0.8f, 1.2f, near, ~0u, engine::QueryTriggers::Collide);
    for (auto* c : near) fprintf(trace, "  near %s tag=%s layer=%d trig=%d parent=%s\n", c->gameObject().name.c_str(), c->gameObject().tag.c_str(), c->gameObject().layer, c->isTrigger, c->gameObject().parent() ? c->gameObject().parent()->name.c_str() : "-");
    for (int i = 0; i < sight.hazardCount; ++i) {
      const Hazard& h = sight.hazards[i];
      fprintf(trace, "  %s s=%.2f..%.2f l=%.2f..%.2f y=%.2f..%.2f\n", HazardKindName(h.kind), h.s0, h.s1, h.l0, h.l1, h.bottom, h.top);
    }
  }
  for (size_t i = 0; i < causeCount.size(); ++i)
    if (life.cause == kCauses[i]) ++causeCount[i];
}

void Bot::ClassifyDeath(engine::World& world, BotLife& life) {
  life.died = true;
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
      break;
    case Screen::Playing:
      if (!inLife) StartLife(world);
      LearnJump();
      Steer(dt);
      break;
    case Screen::Dead:
      if (onScreen > kSettle + 0.2 && now - lastPress > 2.0) {
        if (continues && PlayerControls::Available(world, "btnDiamont")) {
          Press(world, "btnDiamont");
          ++continueCount;
          ++lifeIndex;
        } else if (continues && PlayerControls::Available(world, "btnVideo")) {
          Press(world, "btnVideo");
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
    if (life.shielded == 0 && trace) {
      fprintf(trace, "shield at t=%.2f lat=%.2f lane=%d pickups:", now, sight.lateral, committedLane);
      for (int i = 0; i < sight.pickupCount; ++i) fprintf(trace, " (%.1f,%.1f,%d)", sight.pickups[i].s, sight.pickups[i].l, sight.pickups[i].worth);
      fprintf(trace, "\n");
    }
    life.shielded += world.clock().deltaTime();
  }
  const GameManager& game = GameManager::Instance();
  life.coins = game.scores;
  life.diamonds = game.diamont;
  if (!runner->IsAlive()) NoteDeath(world);
}

}  // namespace bot
