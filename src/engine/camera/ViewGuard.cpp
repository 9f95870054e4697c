#include "engine/camera/ViewGuard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

std::array<Vec3, 5> ViewGuard::SightPoints(const Transform& figure, const CharacterController& body) {
  Vec3 heading = figure.forward();
  heading.y = 0;
  const Quat turn = glm::dot(heading, heading) > 1e-8f ? LookRotation(glm::normalize(heading)) : Identity();
  const float base = body.center.y - 0.5f * body.height;
  const float h = body.height;
  const float foot = 0.4f * body.radius;
  const Vec3 at = figure.position();
  return {at + turn * Vec3{0, base + 0.9f * h, 0},     // head
          at + turn * Vec3{0, base + 0.68f * h, 0},    // chest
          at + turn * Vec3{0, base + 0.47f * h, 0},    // hips
          at + turn * Vec3{-foot, base + 0.06f * h, 0},  // left foot
          at + turn * Vec3{foot, base + 0.06f * h, 0}};  // right foot
}

void ViewGuard::Guard(const Transform* target, CameraState& state, float deltaTime) {
  UpdateFaded(deltaTime);
  const GameObject* figure = target ? &target->gameObject() : nullptr;
  // a death's punch lasts until the view is given something new to look at (a revived runner,
  // the menu's start point)
  if (figure && lastTarget.Get() != figure) {
    if (punchTo > 0) ReleasePunch(0.6f);
    lastTarget.Reset(const_cast<GameObject*>(figure));
  }
  // the scene is read around the places the guard asks about: the eye, the figure's body, and
  // where a hit may take the view
  const Vec3 startEye = state.finalPosition();
  Aabb around = ViewGeometry::Around(startEye, startEye, 0);
  if (target) {
    around = around.Union(ViewGeometry::Around(target->position(), target->position() + kUp * pivotHeight, 0));
    if (const auto* body = figure->GetComponent<CharacterController>())
      for (const Vec3& point : SightPoints(*target, *body)) around = around.Union(ViewGeometry::Around(point, point, 0));
  }
  if (holdLeft > 0 && shownOnce) around = around.Union(ViewGeometry::Around(lastShown.finalPosition(), startEye, 0));
  if (punchTo > 0 || punchNow > 0 || punchElapsed < punchSeconds) around = around.Union(ViewGeometry::Around(punchFocus, startEye, 0));
  if (kickElapsed < kickSeconds) around = around.Union(ViewGeometry::Around(kickFocus, startEye, 0));
  geometry.GatherNear(world(), figure, around.Expanded(radius));
  // the views of places (the menu's, the boss's) are set clear by hand; a figure on the move
  // is what takes the camera into walls
  const auto* body = figure ? figure->GetComponent<CharacterController>() : nullptr;
  if (!body) {
    held = -1;
    ApplyHits(state, deltaTime);
    return;
  }

  // pull the view in along the line from the target when a piece stands in it
  const Vec3 eye = state.finalPosition();
  const Vec3 pivot = target->position() + kUp * pivotHeight;
  const Vec3 along = eye - pivot;
  const float wanted = glm::length(along);
  if (wanted > 1e-4f) {
    const Vec3 direction = along / wanted;
    float free = wanted;
    // walls and floors across the line: the view comes in front of them
    geometry.Cast(pivot, direction, wanted, radius, free, true, wallSize);
    // and never stands in a piece, however small
    for (int tries = 0; tries < 4; ++tries) {
      const ViewGeometry::Piece* in = geometry.Near(pivot + direction * free, radius);
      if (!in) break;
      const float enter = ViewGeometry::Enter(*in, pivot, direction, radius);
      if (enter < 0) break;  // the pivot is as close to it: no place on the line is better
      free = std::max(enter - 1e-3f, 0.0f);
    }
    if (held < 0) held = wanted;
    // in at once, out again smoothly, so a pillar passing the line gives no jolt back
    const float k = releaseSeconds > 0 && deltaTime > 0 ? 1 - std::exp(-deltaTime / releaseSeconds) : 1.0f;
    held = std::min(held + (wanted - held) * k, wanted);
    held = std::min(held, std::max(free, 0.0f));
    if (held >= wanted - 0.01f) {  // a centimetre short is home
      held = -1;
    } else {
      state.rawPosition += pivot + direction * held - eye;
    }
  }

  ApplyHits(state, deltaTime);

  // fade what still hides the figure's body; a piece faded already is looked at too, so that it
  // stays faded for as long as it is in the way
  const Vec3 from = state.finalPosition();
  const std::array<Vec3, 5> sight = SightPoints(*target, *body);
  // read all five lines' surroundings before anything fades: a read sees the pieces as they are
  Aabb lines = ViewGeometry::Around(from, from, 0);
  for (const Vec3& point : sight) lines = lines.Union(ViewGeometry::Around(from, point, 0));
  geometry.Cover(lines);
  for (const Vec3& point : sight) {
    const Vec3 ray = point - from;
    const float length = glm::length(ray);
    if (length < 1e-4f) continue;
    const Vec3 direction = ray / length;
    for (const ViewGeometry::Piece& piece : geometry.Pieces()) {
      const float enter = ViewGeometry::Enter(piece, from, direction, 0);
      // a point inside the piece (a foot in a floor's top) is not hidden by it
      if (enter >= 0 && enter < length && ViewGeometry::Distance(piece, point) > 1e-4f) Fade(piece.mesh);
    }
  }
}

void ViewGuard::Hold(float seconds) { holdLeft = std::max(holdLeft, seconds); }

void ViewGuard::Punch(const Vec3& focus, float share, float seconds) {
  punchFocus = focus;
  if (share > 0) punchPeak = share;
  punchFrom = punchNow;
  punchTo = share;
  punchSeconds = seconds;
  punchElapsed = 0;
}

void ViewGuard::ReleasePunch(float seconds) { Punch(punchFocus, 0, seconds); }

void ViewGuard::Kick(const Vec3& focus, float share, float seconds) {
  kickFocus = focus;
  kickShare = share;
  kickSeconds = seconds;
  kickElapsed = 0;
}

void ViewGuard::ApplyHits(CameraState& state, float deltaTime) {
  if (holdLeft > 0 && shownOnce) {
    holdLeft -= deltaTime;
    state = lastShown;
    return;
  }
  holdLeft = 0;
  if (punchElapsed < punchSeconds) {
    punchElapsed = std::min(punchElapsed + deltaTime, punchSeconds);
    const float t = punchElapsed / punchSeconds;
    punchNow = punchFrom + (punchTo - punchFrom) * (1 - (1 - t) * (1 - t));  // quick in, soft landing
  } else {
    punchNow = punchTo;
  }
  float kick = 0;
  if (kickElapsed < kickSeconds) {
    kickElapsed += deltaTime;
    kick = kickShare * std::sin(3.14159265f * std::min(kickElapsed / kickSeconds, 1.0f));
  }
  const Vec3 eye = state.finalPosition();
  Vec3 moved = eye;
  if (punchNow > 0) moved += (punchFocus - eye) * punchNow;
  if (kick > 0) moved += (kickFocus - moved) * kick;
  // a hit never takes the view into a piece: it stops short where it would
  if (moved != eye && !geometry.Near(moved, radius)) {
    state.rawPosition += moved - eye;
    // come in on the point and look at it: a body that falls stays in the frame
    const Vec3 look = punchFocus - moved;
    const float aim = punchPeak > 0 ? std::clamp(punchNow / punchPeak, 0.0f, 1.0f) : 0.0f;
    if (aim > 0 && glm::dot(look, look) > 1e-6f)
      state.rawOrientation = glm::slerp(state.rawOrientation, LookRotation(glm::normalize(look)), aim);
  }
  lastShown = state;
  shownOnce = true;
}

void ViewGuard::Fade(MeshRenderer* mesh) {
  for (int i = 0; i < fadedCount; ++i)
    if (faded[i].mesh.Get() == mesh) {
      faded[i].hold = fadeHold;
      // a piece given a new look while faded (a module laid again) stays faded
      Material& m = mesh->material();
      if (m.color.a > fadeAlpha) {
        faded[i].alpha = m.color.a;
        m.color.a = fadeAlpha;
      }
      return;
    }
  if (fadedCount >= kMaxFaded) return;
  Material& m = mesh->material();
  faded[fadedCount++] = {mesh, m.color.a, fadeHold};
  m.color.a = std::min(m.color.a, fadeAlpha);
}

void ViewGuard::UpdateFaded(float deltaTime) {
  for (int i = 0; i < fadedCount;) {
    Faded& f = faded[i];
    f.hold -= deltaTime;
    MeshRenderer* mesh = f.mesh.Get();
    if (mesh && f.hold > 0) {
      ++i;
      continue;
    }
    if (mesh) mesh->material().color.a = f.alpha;
    faded[i] = faded[--fadedCount];
    faded[fadedCount] = {};
  }
}

void ViewGuard::RestoreFaded() {
  holdLeft = 0;
  for (int i = 0; i < fadedCount; ++i)
    if (MeshRenderer* mesh = faded[i].mesh.Get()) mesh->material().color.a = faded[i].alpha;
  fadedCount = 0;
  faded = {};
  held = -1;
}

void ViewGuard::OnDisable() { RestoreFaded(); }
void ViewGuard::OnDestroy() { RestoreFaded(); }

}  // namespace engine
