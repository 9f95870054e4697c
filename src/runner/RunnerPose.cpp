#include "runner/RunnerPose.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "camera/HitStaging.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "runner/Character.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegrees = 180.0f / kPi;

float Ease(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

// Moves `value` towards `target`, by the share of the way that `rate` per second gives.
float Approach(float value, float target, float rate, float dt) { return value + (target - value) * (1 - std::exp(-rate * dt)); }

// An angle in degrees brought into (-180, 180].
float Wrapped(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees <= -180) degrees += 360;
  return degrees;
}

float Heading(const engine::Vec3& f) { return std::atan2(f.x, f.z) * kDegrees; }

}  // namespace

float RunnerPose::StrideRate(float speed) { return 0.8f + 0.1f * std::max(speed, 0.0f); }

void RunnerPose::Start() {
  if (started) return;
  started = true;
  if (model) baseScale = model->localScale().y;
  if (hips) hipsRest = hips->localPosition();
  for (Sway& s : sways)
    if (s.part) s.rest = s.part->localRotation();
  if (runner) lastForward = runner->transform().forward();
}

void RunnerPose::Stride(float dt, float speed, bool running) {
  gait = Approach(gait, running ? 1.0f : 0.0f, 9, dt);
  if (running) phase = engine::RepeatTime(phase + 2 * kPi * StrideRate(speed) * dt, 2 * kPi);
  const float s = std::sin(phase), c = std::cos(phase);
  swing.leftLeg = gait * legSwing * s;
  swing.rightLeg = -swing.leftLeg;
  // each arm goes forward with the other side's leg
  swing.leftArm = -gait * armSwing * s;
  swing.rightArm = -swing.leftArm;
  // a knee folds as its leg comes through, and straightens as the foot reaches out
  kneeLeft = gait * (12 + 62 * std::max(0.0f, c));
  kneeRight = gait * (12 + 62 * std::max(0.0f, -c));
  elbow = 18 + 62 * gait;
  // highest with the legs apart, lowest as they pass each other
  bob = gait * 0.07f * std::fabs(s);
  pitch = gait * (6 + 0.5f * std::min(speed, 14.0f));
}

void RunnerPose::Update() {
  if (!started) Start();
  if (!runner || !model) return;
  const float dt = static_cast<float>(world().clock().deltaTime());
  static const std::string none;
  const std::string& state = anim ? anim->currentState() : none;
  float inState = anim ? anim->stateTime() : 0.0f;
  const bool alive = runner->IsAlive();
  const float speed = runner->speedMove;
  speedNow = speed;
  const bool inAir = alive && runner->time > 0;
  const bool dying = state == "DeadCollision" || state == "DeadTrap";

  headYaw = tumblePitch = tumbleYaw = tumbleRoll = sink = shiver = tuck = squash = 0;

  // the body turns a curve's corner at once; the figure comes round after it
  engine::Vec3 f = runner->transform().forward();
  f.y = 0;
  if (glm::dot(f, f) > 1e-6f) {
    const float turned = Wrapped(Heading(f) - Heading(lastForward));
    if (std::fabs(turned) > 1.0f) turnYaw = Wrapped(turnYaw - turned);
    lastForward = f;
  }
  turnYaw *= std::exp(-dt * 3.6f / std::max(turnSeconds, 0.01f));
  if (std::fabs(turnYaw) < 0.5f) turnYaw = 0;

  Stride(dt, speed, alive && !dying && speed > 0.3f && state != "Scare" && state != "Restart");

  // leaning into the step under way, and into the curve while the figure comes round
  float leanTo = 0;
  if (alive && !dying) {
    const engine::Vec3 right = runner->transform().right();
    const float across = glm::dot(runner->targetPosition - runner->transform().position(), right);
    const float lane = std::max(runner->laneDistance, 0.1f);
    leanTo = 18 * std::clamp(2.5f * across / lane, -1.0f, 1.0f) + 20 * std::clamp(-turnYaw / 90, -1.0f, 1.0f);
  }
  lean = Approach(lean, leanTo, 20, dt);

  if (inAir) {
    // up with the knees, arms out for balance; stretched as the feet leave the floor
    const float jumpLength = std::max(runner->jumpTime, 1e-3f);
    const float p = std::clamp((jumpLength - runner->time) / jumpLength, 0.0f, 1.0f);
    const float k = std::sin(kPi * p);
    swing.leftLeg = 15 + 50 * k;
    swing.rightLeg = -10 + 40 * k;
    swing.leftArm = swing.rightArm = -20 + 75 * k;
    kneeLeft = 25 + 85 * k;
    kneeRight = 35 + 75 * k;
    elbow = 30;
    pitch += 12 * k;
    tuck = 0.16f * std::exp(-p * 9);
  }
  if (wasInAir && !inAir) landing = 0;
  wasInAir = inAir;
  landing += dt;
  if (landing < 0.2f && alive) {
    // the landing gives in the knees and the body squashes, then springs back
    const float k = std::sin(kPi * landing / 0.2f);
    squash = 0.2f * k;
    kneeLeft += 50 * k;
    kneeRight += 50 * k;
    bob -= 0.12f * k;
  }

  idleTime += dt;
  // the tumble holds still through the death's hit-stop, then plays out
  if (!dying) dyingFor = 0;
  else if (!HitStaging::HasInstance() || HitStaging::Instance().HitStopLeft() <= 0) dyingFor += dt;
  if (dying) inState = dyingFor;
  if (state == "DeadCollision") {
    // thrown back off the feet: a hop, a fall onto the back, the limbs flung out
    const float k = Ease(inState / 0.45f);
    tumblePitch = -92 * k;
    tumbleRoll = 14 * Ease(inState / 0.6f);
    sink = 0.35f * std::sin(std::min(inState / 0.45f, 1.0f) * kPi) + 0.18f * k;
    swing.leftArm = 130 * k;
    swing.rightArm = 105 * k;
    swing.leftLeg = 35 * k;
    swing.rightLeg = 10 * k;
    kneeLeft = 45 * k;
    kneeRight = 20 * k;
    elbow = 20;
    bob = pitch = 0;
  } else if (state == "DeadTrap") {
    // doubled over the spikes, twisting as it goes down
    const float k = Ease(inState / 0.5f);
    tumblePitch = 75 * k;
    tumbleYaw = 70 * Ease(inState / 1.2f);
    sink = 0.3f * std::sin(std::min(inState / 0.35f, 1.0f) * kPi) * (1 - k) - 0.7f * Ease(inState / 1.5f);
    swing.leftArm = 150 * k;
    swing.rightArm = 120 * k;
    swing.leftLeg = -25 * k;
    swing.rightLeg = 15 * k;
    kneeLeft = kneeRight = 60 * k;
    elbow = 30;
    bob = pitch = 0;
  } else if (state == "Scare") {
    // recoils from the boss, hands up, trembling
    const float k = Ease(inState / 0.2f);
    pitch = -14 * k;
    swing.leftArm = 95 * k;
    swing.rightArm = 110 * k;
    elbow = 70;
    kneeLeft = kneeRight = 25 * k;
    shiver = 0.025f * std::sin(inState * 45) * k;
  } else if (state == "Restart") {
    // springs back to its feet, arms thrown up
    const float k = std::sin(std::min(inState, 1.0f) * kPi);
    bob = 0.3f * k;
    swing.leftArm = swing.rightArm = 150 * k;
    kneeLeft = kneeRight = 40 * (1 - std::min(inState, 1.0f));
  } else if (gait < 0.99f && alive) {
    // standing: breathing, weight shifting, a look about
    const float still = 1 - gait;
    bob += still * 0.015f * std::sin(idleTime * 2 * kPi / 2.4f);
    swing.leftArm += still * 5 * std::sin(idleTime * 2.6f);
    swing.rightArm += still * -5 * std::sin(idleTime * 2.6f + 0.6f);
    headYaw = still * 16 * std::sin(idleTime * 0.9f);
  }
  Apply();
}

void RunnerPose::Run(float dt, float speed) {
  if (!started) Start();
  if (!model) return;
  speedNow = speed;
  idleTime += dt;
  Stride(dt, speed, speed > 0.3f);
  Apply();
}

void RunnerPose::Apply() {
  const float stretch = tuck - squash;
  const float wide = 1.0f / std::sqrt(1.0f + stretch);
  model->SetLocalScale(engine::Vec3{baseScale * wide, baseScale * (1 + stretch), baseScale * wide});
  model->SetLocalPosition({shiver, sink, 0});
  model->SetLocalRotation(engine::Euler(tumblePitch, turnYaw + tumbleYaw, tumbleRoll - lean));
  if (hips) {
    hips->SetLocalPosition(hipsRest + engine::Vec3{0, bob, 0});
    hips->SetLocalRotation(engine::Euler(0, 0.12f * swing.leftLeg, 0));
  }
  // the shoulders turn against the hips
  if (chest) chest->SetLocalRotation(engine::Euler(pitch, -0.3f * swing.leftLeg, 0));
  if (head) head->SetLocalRotation(engine::Euler(-0.6f * pitch, headYaw, 0.3f * lean));
  // a limb hangs down, so its forward swing is a turn back about the side axis
  auto limb = [](engine::Transform* t, float forward) {
    if (t) t->SetLocalRotation(engine::Euler(-forward, 0, 0));
  };
  limb(leftShoulder, swing.leftArm);
  limb(rightShoulder, swing.rightArm);
  limb(leftElbow, elbow);
  limb(rightElbow, elbow);
  limb(leftHip, swing.leftLeg);
  limb(rightHip, swing.rightLeg);
  limb(leftKnee, -kneeLeft);
  limb(rightKnee, -kneeRight);
  if (shadowPool) {
    shadowPool->SetLocalRotation(engine::Euler(0, Heading(lastForward) + turnYaw, 0));
    shadowPool->SetLocalPosition({0, 0.004f, 0});
  }
  const float streaming = gait * std::clamp(speedNow / 10, 0.0f, 1.0f);
  for (const Sway& s : sways) {
    if (!s.part) continue;
    const float flutter = gait * 7 * std::sin(2 * phase - 1.0f) + (1 - gait) * 3 * std::sin(idleTime * 1.7f);
    s.part->SetLocalRotation(s.rest * engine::Euler(s.trail * streaming + flutter, 0, 0.5f * lean));
  }
}
