/*
 * Generates the vertices and indices of the unit shapes, centred on the origin. Build picks a
 * generator, which appends corners through Add and joins them through Tri and Quad. Indices are
 * absolute positions in the vertex list, so a generator takes Next before adding a group and
 * offsets from it. Corners are shared only where their normals agree, and the order of indices
 * decides which way a face points.
 */
#include "engine/render/ShapeMesh.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;  // around; smooth at a phone's size of the figures

void Add(ShapeMesh& m, float x, float y, float z, float cap, float nx, float ny, float nz) {
  m.vertices.push_back({x, y, z, cap, nx, ny, nz});
}

void Tri(ShapeMesh& m, uint16_t a, uint16_t b, uint16_t c) {
  m.indices.push_back(a);
  m.indices.push_back(b);
  m.indices.push_back(c);
}

// A quad a b c d whose first two edges' cross product points outward.
void Quad(ShapeMesh& m, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  Tri(m, a, b, c);
  Tri(m, a, c, d);
}

uint16_t Next(const ShapeMesh& m) { return static_cast<uint16_t>(m.vertices.size()); }

void Box(ShapeMesh& m) {
  // each face: its normal and two in-face axes u, v with cross(u, v) = normal
  const float faces[6][9] = {
      {1, 0, 0, 0, 1, 0, 0, 0, 1},  {-1, 0, 0, 0, 0, 1, 0, 1, 0}, {0, 1, 0, 0, 0, 1, 1, 0, 0},
      {0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 1, 0},  {0, 0, -1, 0, 1, 0, 1, 0, 0},
  };
  for (const auto& f : faces) {
    // Four corners of its own per face, 24 in all, because a box corner needs a different normal
    // on each of its three faces.
    const uint16_t base = Next(m);
    for (int k = 0; k < 4; ++k) {
      // k walks (-,-), (+,-), (+,+), (-,+) in u and v, so the first edge runs along u and the
      // second along v, and their cross product is the face normal.
      const float su = (k == 1 || k == 2) ? 0.5f : -0.5f;
      const float sv = (k >= 2) ? 0.5f : -0.5f;
      Add(m, f[0] * 0.5f + f[3] * su + f[6] * sv, f[1] * 0.5f + f[4] * su + f[7] * sv,
          f[2] * 0.5f + f[5] * su + f[8] * sv, 0, f[0], f[1], f[2]);
    }
    Quad(m, base, base + 1, base + 2, base + 3);
  }
}

// Rings of latitude from the south pole up; the capsule splits the sphere at its equator and
// marks each half as a cap.
void Sphere(ShapeMesh& m, bool capsule) {
  // Must be even, so that ring 8 lies exactly on the equator where the capsule splits.
  const int rings = 16;
  std::vector<int> ringStart;
  for (int r = 0; r <= rings; ++r) {
    const float lat = -kPi / 2 + kPi * static_cast<float>(r) / rings;
    // The capsule's equator is added twice, first as the lower cap's rim and then as the upper's.
    // The band between the copies has no height here and becomes the straight side once the vertex
    // shader stretches the middle.
    const int copies = (capsule && r == rings / 2) ? 2 : 1;
    for (int c = 0; c < copies; ++c) {
      const float cap = capsule ? ((r < rings / 2 || (r == rings / 2 && c == 0)) ? -1.0f : 1.0f) : 0.0f;
      ringStart.push_back(Next(m));
      const bool pole = r == 0 || r == rings;
      // A pole is one vertex; other rings have 24. The last column is not repeated at the seam, as
      // there are no texture coordinates to break there.
      for (int s = 0; s <= (pole ? 0 : kSegments - 1); ++s) {
        const float lon = 2 * kPi * static_cast<float>(s) / kSegments;
        const float x = std::cos(lat) * std::sin(lon), y = std::sin(lat), z = std::cos(lat) * std::cos(lon);
        Add(m, x * 0.5f, y * 0.5f, z * 0.5f, cap, pole ? 0 : x, y, pole ? 0 : z);
      }
    }
  }
  const int count = static_cast<int>(ringStart.size());
  // Joins neighbouring rings: 17 rings make 16 bands for a sphere, 18 make 17 for a capsule. The
  // first and last bands are fans around a pole.
  for (int i = 0; i + 1 < count; ++i) {
    const uint16_t lo = static_cast<uint16_t>(ringStart[i]), hi = static_cast<uint16_t>(ringStart[i + 1]);
    for (int s = 0; s < kSegments; ++s) {
      const uint16_t s0 = static_cast<uint16_t>(s), s1 = static_cast<uint16_t>((s + 1) % kSegments);
      // The next column comes before the current one here, so the south fan faces down; the north
      // fan takes them the other way round.
      if (i == 0) Tri(m, lo, static_cast<uint16_t>(hi + s1), static_cast<uint16_t>(hi + s0));
      else if (i + 2 == count) Tri(m, static_cast<uint16_t>(lo + s0), static_cast<uint16_t>(lo + s1), hi);
      else Quad(m, static_cast<uint16_t>(lo + s0), static_cast<uint16_t>(lo + s1), static_cast<uint16_t>(hi + s1),
                static_cast<uint16_t>(hi + s0));
    }
  }
}

void Cylinder(ShapeMesh& m) {
  const uint16_t side = Next(m);
  for (int s = 0; s < kSegments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / kSegments;
    const float x = std::sin(a), z = std::cos(a);
    Add(m, x * 0.5f, -0.5f, z * 0.5f, 0, x, 0, z);
    Add(m, x * 0.5f, 0.5f, z * 0.5f, 0, x, 0, z);
  }
  for (int s = 0; s < kSegments; ++s) {
    // Each column holds its bottom vertex at an even offset and its top one right after, so b + 1
    // is the top of the next column. The modulo joins column 23 back to 0.
    const uint16_t a = static_cast<uint16_t>(side + 2 * s), b = static_cast<uint16_t>(side + 2 * ((s + 1) % kSegments));
    Quad(m, a, b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(a + 1));
  }
  // The discs repeat the rim with vertical normals, since the side's rim normals point outwards. y
  // * 2 turns -0.5 and 0.5 into -1 and 1.
  for (float y : {-0.5f, 0.5f}) {
    const uint16_t centre = Next(m);
    Add(m, 0, y, 0, 0, 0, y * 2, 0);
    for (int s = 0; s < kSegments; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / kSegments;
      Add(m, std::sin(a) * 0.5f, y, std::cos(a) * 0.5f, 0, 0, y * 2, 0);
    }
    for (int s = 0; s < kSegments; ++s) {
      const uint16_t a = static_cast<uint16_t>(centre + 1 + s), b = static_cast<uint16_t>(centre + 1 + (s + 1) % kSegments);
      // Angles run from +z towards +x, so centre, a, b faces up; the bottom disc swaps the two to
      // face down.
      if (y > 0) Tri(m, centre, a, b);
      else Tri(m, centre, b, a);
    }
  }
}

void Plane(ShapeMesh& m) {
  const uint16_t base = Next(m);
  // The first edge runs along +z and the second along +x, whose cross product is +y.
  Add(m, -0.5f, 0, -0.5f, 0, 0, 1, 0);
  Add(m, -0.5f, 0, 0.5f, 0, 0, 1, 0);
  Add(m, 0.5f, 0, 0.5f, 0, 0, 1, 0);
  Add(m, 0.5f, 0, -0.5f, 0, 0, 1, 0);
  Quad(m, base, base + 1, base + 2, base + 3);
}

}  // namespace

ShapeMesh ShapeMesh::Build(MeshShape shape) {
  ShapeMesh m;
  switch (shape) {
    case MeshShape::Box: Box(m); break;
    case MeshShape::Sphere: Sphere(m, false); break;
    case MeshShape::Capsule: Sphere(m, true); break;
    case MeshShape::Cylinder: Cylinder(m); break;
    case MeshShape::Plane: Plane(m); break;
  }
  return m;
}

}  // namespace engine
