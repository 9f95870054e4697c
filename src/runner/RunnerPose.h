#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

class Character;

// The swing of each limb, in degrees from the hip or shoulder, forward positive.
struct LimbSwing {
  float leftLeg = 0, rightLeg = 0, leftArm = 0, rightArm = 0;
};

// Poses the avatar's jointed figure once a frame from what its runner is doing: a stride whose
// rate follows the run speed with the arms swinging against the legs, a lean into lane steps
// and turns, a tuck in a jump and a squash on landing, the tumbles of the two deaths, the
// fright, and an idle while it stands. It only moves the figure's own parts: the runner's body,
// its casts and the run itself never read them. A figure without a runner is posed by Run.
class RunnerPose : public engine::Component {
 public:
  // A part that hangs or stands free (a plume, a hood's tail, a cape) and sways as the figure
  // moves; `trail` is how far it streams back, in degrees at full run, with its sign.
  struct Sway {
    engine::Transform* part = nullptr;
    float trail = 0;
    engine::Quat rest = engine::Identity();
  };

  // designer-set
  Character* runner = nullptr;
  engine::Animator* anim = nullptr;
  engine::Transform* model = nullptr;  // the whole figure: it turns, tumbles and squashes
  engine::Transform* hips = nullptr;   // bobs and twists, and carries the legs
  engine::Transform* chest = nullptr;  // the upper body, which leans
  engine::Transform* head = nullptr;
  engine::Transform* leftShoulder = nullptr;
  engine::Transform* rightShoulder = nullptr;
  engine::Transform* leftElbow = nullptr;
  engine::Transform* rightElbow = nullptr;
  engine::Transform* leftHip = nullptr;
  engine::Transform* rightHip = nullptr;
  engine::Transform* leftKnee = nullptr;
  engine::Transform* rightKnee = nullptr;
  std::vector<Sway> sways;
  // Dark pools on the floor from the blob shadow on, reaching ahead of the runner as if a light
  // behind it threw its shade forward: the floor round the figure darkens and the figure stands
  // out on it. They hang in the blob's frame, which keeps to the world's axes; the pose turns
  // them to the way the figure faces.
  engine::Transform* shadowPool = nullptr;
  float legSwing = 34;      // degrees either way of hanging straight, at a full stride
  float armSwing = 30;
  float turnSeconds = 0.25f;  // how long the figure takes to come round a curve's quarter turn

  // Full strides (left foot to left foot) a second at a run speed: the faster, the quicker.
  static float StrideRate(float speed);

  // A figure with no runner of its own (the daily run's ghost) is posed from outside: one
  // frame of running at `speed` (0 stands), the stride, the swing and the sways as a runner's.
  void Run(float dt, float speed);

  const LimbSwing& pose() const { return swing; }
  float stridePhase() const { return phase; }

  void Start() override;
  void Update() override;

 private:
  void Stride(float dt, float speed, bool grounded);
  void Apply();

  LimbSwing swing;
  float phase = 0;        // radians through the stride
  float gait = 0;         // 0 standing to 1 running: the stride eases in and out
  float idleTime = 0;
  float lean = 0;         // degrees of roll into a lane step or turn, right positive
  float turnYaw = 0;      // degrees the figure still lags behind its body's heading
  float speedNow = 0;     // the run speed this frame
  float landing = 1;      // seconds since the feet last touched down after a jump
  float dyingFor = 0;     // seconds of the death's tumble played, the hit-stop left out
  bool wasInAir = false;
  bool started = false;
  engine::Vec3 lastForward{0, 0, 1};
  float baseScale = 1;
  engine::Vec3 hipsRest{0};

  // what the current frame asks of the parts that the stride does not cover
  float bob = 0, pitch = 0, tuck = 0, squash = 0, kneeLeft = 0, kneeRight = 0, elbow = 0;
  float headYaw = 0, tumblePitch = 0, tumbleYaw = 0, tumbleRoll = 0, sink = 0, shiver = 0;
};
