#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class MeshRenderer;
class World;

// The solid pieces a camera must stay out of and see past: every opaque shape drawn in the
// scene, each as the box around it, read once a frame. Pickups and shots (on the layer queries
// skip), blob shadows, bubbles, the fog layer and one given figure (the runner) are left out.
class ViewGeometry {
 public:
  struct Piece {
    Vec3 centre{0};
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit, in world space
    Vec3 half{0};
    MeshRenderer* mesh = nullptr;
    bool seeThrough = false;  // drawn faded: it hides nothing behind it
  };

  ViewGeometry() { pieces.reserve(2048); }

  // Reads the active scene; `skip` and everything under it are left out.
  void Gather(const World& world, const GameObject* skip);
  const std::vector<Piece>& Pieces() const { return pieces; }
  // From now on this frame the piece hides nothing (it has just been faded).
  void MarkSeeThrough(const Piece& piece) { pieces[static_cast<size_t>(&piece - pieces.data())].seeThrough = true; }

  // How far a point is from the nearest piece's surface; 0 inside one.
  float Clearance(const Vec3& point) const;
  // The first piece, grown by `grow` on every side, that a ray from `origin` enters within
  // `maxDistance`; pieces the ray starts inside are passed through. Faded pieces count only
  // with `withSeeThrough`.
  // Pieces smaller than `minSize` along their longest side are passed by.
  const Piece* Cast(const Vec3& origin, const Vec3& direction, float maxDistance, float grow, float& distance,
                    bool withSeeThrough, float minSize = 0) const;
  // The nearest piece closer than `within` to the point, or nothing.
  const Piece* Near(const Vec3& point, float within) const;
  // The first opaque piece between `eye` and `point`, or nothing: what hides the point.
  const Piece* Hiding(const Vec3& eye, const Vec3& point) const;

  static float Distance(const Piece& piece, const Vec3& point);
  // Where along the ray the piece grown by `grow` is entered: -1 for a miss or a start inside.
  static float Enter(const Piece& piece, const Vec3& origin, const Vec3& direction, float grow);

 private:
  void Walk(const GameObject& object, const GameObject* skip);

  std::vector<Piece> pieces;
};

}  // namespace engine
