#pragma once
#include <array>

#include "engine/camera/CameraState.h"
#include "engine/camera/ViewGeometry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class CharacterController;
class MeshRenderer;
class Transform;

// Keeps a state-driven camera's output clear of the scene's solid pieces and its figure in
// sight, the way a camera operator would: the view is pulled in along the line to its follow
// target when a wall, a floor or a door comes into that line or the camera would stand in any
// piece (and it eases back out once clear), and smaller pieces that come between the camera and
// the figure's body (an obstacle just passed, a torch) are faded for as long as they do.
// The pose the views and blends work out is left alone; only what the output shows changes.
class ViewGuard : public Component {
 public:
  float radius = 0.3f;          // designer-set: how close the camera may come to a piece
  float wallSize = 3.0f;        // designer-set: pieces this long come before the view; smaller ones fade
  float pivotHeight = 1.1f;     // designer-set: the line is drawn from this high above the target
  float releaseSeconds = 0.25f; // designer-set: how fast a pulled-in view eases back out
  float fadeAlpha = 0.25f;      // designer-set: the opacity of a piece in the way
  float fadeHold = 0.2f;        // designer-set: seconds a faded piece stays faded once clear

  // Adjusts this frame's output pose; `target` is the live view's follow target, or nothing.
  void Guard(const Transform* target, CameraState& state, float deltaTime);

  // What a hit does to the shown view, on top of the rig's own shake. A hold keeps the shown
  // pose exactly as it is for a moment (the hit-stop: what moves in the scene goes on, the
  // view does not); a punch brings the view in towards a point by a share of the way, eased
  // over `seconds`, and stays in until released; a kick goes in and back out within `seconds`.
  void Hold(float seconds);
  void Punch(const Vec3& focus, float share, float seconds);
  void ReleasePunch(float seconds);
  void Kick(const Vec3& focus, float share, float seconds);
  bool Holding() const { return holdLeft > 0; }
  float PunchShare() const { return punchNow; }
  // Puts every faded piece back as it was (the guard stops, or the scene is left).
  void RestoreFaded();

  // The five points of a figure's body the camera keeps in sight: head, chest, hips and both
  // feet, from its body's size, turned with its heading.
  static std::array<Vec3, 5> SightPoints(const Transform& figure, const CharacterController& body);

  const ViewGeometry& Geometry() const { return geometry; }

  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Faded {
    Ref<MeshRenderer> mesh;
    float alpha = 1;  // its own, put back when it is clear
    float hold = 0;
  };
  void Fade(MeshRenderer* mesh);
  void UpdateFaded(float deltaTime);
  void ApplyHits(CameraState& state, float deltaTime);

  ViewGeometry geometry;
  float held = -1;  // the distance from the pivot the view was kept at last frame; -1 when free
  static constexpr int kMaxFaded = 32;
  std::array<Faded, kMaxFaded> faded{};
  int fadedCount = 0;

  Ref<GameObject> lastTarget;  // a new figure or place to look at ends a punch
  CameraState lastShown;
  bool shownOnce = false;
  float holdLeft = 0;
  Vec3 punchFocus{0};
  float punchFrom = 0, punchTo = 0, punchNow = 0, punchSeconds = 0, punchElapsed = 0;
  Vec3 kickFocus{0};
  float kickShare = 0, kickSeconds = 0, kickElapsed = 0;
};

}  // namespace engine
