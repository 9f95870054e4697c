#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"

namespace engine {

class GameObject;
class MeshRenderer;
class World;

// The solid pieces a camera must stay out of and see past: every opaque shape drawn in the
// scene, each as the box around it. Pickups and shots (on the layer queries skip), blob
// shadows, bubbles, the fog layer and one given figure (the runner) are left out.
//
// A camera only ever asks about the few metres around it, so the scene may be read near a
// place: then only the pieces that can touch the boxes the queries ask about are kept, read on
// the query that first needs them, and every answer is the one the whole scene would give (the
// pieces kept are in the scene's own order, so even a tie goes the same way). A drawn shape's
// kind, size and offset are taken to be set when it is built: only a move, or a change in a
// tree's shape, is looked for.
class ViewGeometry {
 public:
  struct Piece {
    Vec3 centre{0};
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit, in world space
    Vec3 half{0};
    MeshRenderer* mesh = nullptr;
    bool seeThrough = false;  // drawn faded: it hides nothing behind it
  };

  ViewGeometry() {
    pieces.reserve(2048);
    drawn.reserve(2048);
    spareDrawn.reserve(2048);
    trees.reserve(512);
    spareTrees.reserve(512);
  }

  // Reads the whole active scene now; `skip` and everything under it are left out.
  void Gather(const World& world, const GameObject* skip);
  // Reads the scene around a place, and later wherever a query reaches past it, until the next
  // gather. The world must stay alive and unchanged in its pieces until then.
  void GatherNear(const World& world, const GameObject* skip, const Aabb& around);
  // Makes sure every piece touching the box is among Pieces(). A wider read reads again: a
  // piece's address from an earlier query does not last past the next one.
  void Cover(const Aabb& box) const;
  const std::vector<Piece>& Pieces() const { return pieces; }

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
  // The box around a stretch of a ray, grown on every side.
  static Aabb Around(const Vec3& from, const Vec3& to, float grow);

 private:
  // What the scene's shape alone decides is kept from one read to the next, tree by tree, and
  // looked at again only in a tree whose shape changed: the drawn objects, in the scene's order.
  // With each, the centre of its shape and how far the shape may reach from it on each axis, as
  // its world matrix `stamp` gave them.
  struct Drawn {
    const GameObject* object;
    const MeshRenderer* mesh;
    mutable uint64_t stamp;
    mutable Vec3 centre, reach;
  };
  struct Tree {
    const GameObject* root;
    uint64_t version;
    uint32_t first, count;  // its drawn objects
    // the box around the pieces of all its drawn objects, as the tree stood at `motion`, once
    // `bounded`: a read near a place passes a tree whose box is elsewhere at one look
    bool bounded;
    uint64_t motion;
    Aabb bound;
  };
  void Read(const Aabb* region) const;
  void Reshape() const;
  void List(const GameObject& object) const;
  void Bound(Tree& tree) const;
  void Add(const Drawn& drawn, const Aabb* region) const;
  // Brings a drawn object's centre and reach up to date with its matrix.
  static void Reach(const Drawn& drawn);

  mutable std::vector<Piece> pieces;
  mutable std::vector<Drawn> drawn, spareDrawn;
  mutable std::vector<Tree> trees, spareTrees;
  mutable const World* shapeOf = nullptr;
  mutable uint64_t shapeRoots = 0;
  mutable uint64_t shapeScene = 0;
  const World* source = nullptr;
  const GameObject* skipped = nullptr;
  mutable Aabb covered;
  mutable bool coveredAny = false;  // `covered` holds a read region
  mutable bool coveredAll = true;   // the whole scene is read
};

}  // namespace engine
