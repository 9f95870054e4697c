#include "engine/render/Fog.h"
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

constexpr float kTau = 6.2831853f;

// Scatters neighbouring inputs to unrelated outputs. Each step can be undone, so two different
// inputs never give the same result; zero stays zero.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Keeps 24 bits, which a float holds exactly, so the result is in [0, 1) and cannot round up to 1.
float Unit(uint32_t h) { return static_cast<float>(h & 0xffffffU) / static_cast<float>(0x1000000); }

// A seed from where a thing stands, so the same scene looks the same in every run and process.
uint32_t PlaceSeed(const Vec3& p) {
  // Snaps to eighths of a unit: 1.30 and 1.37 both give 10, so movement within a cell keeps the
  // seed. The step through int32_t matters because converting a negative float straight to
  // unsigned is undefined.
  const auto q = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(std::floor(v * 8.0f))); };
  return Hash(q(p.x) * 73856093U ^ q(p.y) * 19349663U ^ q(p.z) * 83492791U);
}

Mat4 Local(const Transform& t) {
  Mat4 m = glm::mat4_cast(t.localRotation());
  m[0] *= t.localScale().x;
  m[1] *= t.localScale().y;
  m[2] *= t.localScale().z;
  m[3] = Vec4(t.localPosition(), 1);
  return m;
}

// Approximates sRGB decoding, 0.5 becoming about 0.22. Negatives are clamped first because pow is
// undefined for them here.
Vec3 Linear(const Vec3& srgb) { return glm::pow(glm::max(srgb, Vec3(0)), Vec3(2.2f)); }

// The pass sits highest, so sorting by key groups by pass first. Build unpacks with the same
// shifts, so shape and surface must each fit in 8 bits.
uint32_t BatchKey(RenderPass pass, MeshShape shape, Surface surface) {
  return static_cast<uint32_t>(pass) << 16 | static_cast<uint32_t>(shape) << 8 | static_cast<uint32_t>(surface);
}

}  // namespace

FrameBuilder::FrameBuilder() {
  records.reserve(2048);
  ordered.reserve(2048);
  batchNearest.reserve(64);
  batchOrder.reserve(64);
  sortedBatches.reserve(64);
  lightCandidates.reserve(64);
}

void FrameBuilder::Build(World& world, int width, int height, RenderFrame& out) {
  out.Clear();
  records.clear();
  lightCandidates.clear();
  order = 0;
  fogFound = false;
  time = static_cast<float>(world.clock().time());
  out.width = width;
  out.height = height;
  out.time = time;

  // the camera first, so that what it cannot see is left out as the scene is read
  cameraObject = world.FindWithTag("MainCamera");
  fieldOfView = 60;
  nearClip = 0.1f;
  farClip = 120;
  Vec3 eye{0, 2, -6};
  Quat look = Identity();
  if (cameraObject) {
    eye = cameraObject->transform().position();
    look = cameraObject->transform().rotation();
    if (const Camera* lens = cameraObject->GetComponent<Camera>()) {
      fieldOfView = lens->fieldOfView;
      nearClip = lens->nearClip;
      farClip = lens->farClip;
    }
  }
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  out.camera = CameraView::Make(eye, look, fieldOfView, aspect, nearClip, farClip);
  viewEye = out.camera.position;
  viewForward = out.camera.forward();

  for (const auto& root : world.Roots())
    if (root->activeSelf() && !root->destroyed()) Walk(*root, Mat4(1), out);

  ChooseLights(out);

  // shapes of one mesh and shading side by side, opaque ones first; the scene's order breaks
  // ties, so a frame is the same every time
  std::sort(records.begin(), records.end(),
            [](const Record& a, const Record& b) { return a.key != b.key ? a.key < b.key : a.order < b.order; });
  for (size_t i = 0; i < records.size(); ++i) {
    const Record& r = records[i];
    if (out.batches.empty() || BatchKey(out.batches.back().pass, out.batches.back().shape, out.batches.back().surface) != r.key) {
      Batch b;
      b.pass = static_cast<RenderPass>(r.key >> 16);
      b.shape = static_cast<MeshShape>((r.key >> 8) & 0xff);
      b.surface = static_cast<Surface>(r.key & 0xff);
      b.first = static_cast<uint32_t>(i);
      out.batches.push_back(b);
    }
    ++out.batches.back().count;
  }
  OrderNearestFirst(out);
  for (Record& r : ordered) {
    r.data.size[3] += static_cast<float>(LightCode(out, r.centre, r.radius));
    out.instances.push_back(r.data);
  }
}

void FrameBuilder::OrderNearestFirst(RenderFrame& out) {
  // Opaque shapes go nearest first, within a batch and batch by batch, so that the depth test
  // turns away the pixels of what stands behind before they are shaded: a software GL pays
  // for every pixel it shades. What is blended keeps the scene's order.
  const auto nearer = [](const Record& a, const Record& b) { return a.depth != b.depth ? a.depth < b.depth : a.order < b.order; };
  batchNearest.clear();
  for (const Batch& b : out.batches) {
    const auto begin = records.begin() + b.first, end = begin + b.count;
    if (b.pass == RenderPass::Opaque) std::sort(begin, end, nearer);
    batchNearest.push_back(b.pass == RenderPass::Opaque ? begin->depth : 0.0f);
  }
  // a batch's place: opaque ones by their nearest shape, then the blended ones as they were
  batchOrder.clear();
  for (uint32_t i = 0; i < out.batches.size(); ++i) batchOrder.push_back(i);
  std::sort(batchOrder.begin(), batchOrder.end(), [&](uint32_t a, uint32_t b) {
    const Batch &ba = out.batches[a], &bb = out.batches[b];
    if (ba.pass != bb.pass) return ba.pass < bb.pass;
    if (ba.pass == RenderPass::Opaque && batchNearest[a] != batchNearest[b]) return batchNearest[a] < batchNearest[b];
    return a < b;
  });
  ordered.clear();
  sortedBatches.clear();
  for (uint32_t i : batchOrder) {
    Batch b = out.batches[i];
    const auto begin = records.begin() + b.first;
    b.first = static_cast<uint32_t>(ordered.size());
    ordered.insert(ordered.end(), begin, begin + b.count);
    sortedBatches.push_back(b);
  }
  out.batches.swap(sortedBatches);
}

int FrameBuilder::LightCode(const RenderFrame& frame, const Vec3& centre, float radius) const {
  // a light reaches no point of the shape farther than its range, so the shading of every
  // pixel is the same without it
  int count = 0, code = 0;
  for (int i = 0; i < frame.lightCount; ++i) {
    const PointLight& l = frame.lights[i];
    const float reach = l.range + radius;
    const Vec3 d = l.position - centre;
    if (glm::dot(d, d) >= reach * reach) continue;
    code |= i << (3 + 2 * count);
    ++count;
  }
  return code | count;

}

// Handles an object before its children and passes its world matrix down, so a parent's turn and
// scale carry on. The caller must already have checked that the object is active.
void FrameBuilder::Walk(const GameObject& object, const Mat4& parent, RenderFrame& out) {
  const Mat4 world = parent * Local(object.transform());
  for (const auto& c : object.Components()) {
    if (!c->enabled()) continue;
    Component* component = c.get();
    if (auto* mesh = dynamic_cast<MeshRenderer*>(component)) {
      AddShape(object, *mesh, world, out);
    } else if (auto* light = dynamic_cast<Light*>(component)) {
      // Only lit point lights compete, and the list stops at the 64 places reserved in the
      // constructor, filled in scene order.
      if (light->type != Light::Type::Point || light->intensity <= 0 || lightCandidates.size() >= 64) continue;
      LightCandidate lc;
      lc.light.position = Vec3(world[3]);
      lc.light.range = light->range;
      // Intensity multiplies the decoded colour, so doubling it doubles the light.
      lc.light.color = Linear(light->color) * light->intensity;
      lc.score = 0;
      lightCandidates.push_back(lc);
    } else if (auto* particles = dynamic_cast<ParticleSystem*>(component)) {
      if (particles->isPlaying()) AddParticles(*particles, world, out);
    } else if (auto* trail = dynamic_cast<TrailRenderer*>(component)) {
      // No matrix is passed because the trail's points are already in world space.
      AddTrail(*trail, out);
    }
  }
  for (size_t i = 0; i < object.childCount(); ++i) {
    const GameObject& child = object.GetChild(i);
    if (child.activeSelf() && !child.destroyed()) Walk(child, world, out);
  }
}

void FrameBuilder::AddShape(const GameObject& object, const MeshRenderer& mesh, const Mat4& world, RenderFrame& out) {
  const Material& mat = mesh.materials.front();
  // the fog layer gives the frame its fog and background colour rather than being drawn
  if (object.GetComponent<Fog>()) {
    if (!fogFound) out.fogColor = Vec3(mat.color);
    fogFound = true;
    return;
  }
  Mat4 m = world;
  m[3] = world * Vec4(mesh.offset, 1);
  const Vec3 scale{glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))};
  const Vec3 extent = mesh.size * scale;
  const Vec3 centre = Vec3(m[3]);
  const float radius = 0.5f * glm::length(extent) + 0.05f;
  if (!out.camera.SphereVisible(centre, radius)) return;

  const bool emissive = mat.IsKeywordEnabled("_EMISSION");
  const Vec4 emission = emissive ? mat.emissionColor : Vec4(0, 0, 0, 1);
  const float seed = Unit(PlaceSeed(centre));
  const bool blended = mat.color.a < 0.999f || mat.surface == Surface::Shadow || mat.surface == Surface::Bubble;
  AddInstance(mesh.shape, mat.surface, blended ? RenderPass::Blend : RenderPass::Opaque, m, mesh.size, mat.color,
              emission, seed, mat.crack, radius);

  if (mat.halo > 0) {
    const Vec3 glow = emissive && (emission.r + emission.g + emission.b) > 0.05f ? Vec3(emission) : Vec3(mat.color);
    const float size = mat.halo * std::max(extent.x, std::max(extent.y, extent.z));
    // a slow breath keeps the glow alive without drawing the eye away from the way ahead
    const float breath = 0.85f + 0.15f * std::sin(time * 3.0f + seed * kTau);
    out.glows.push_back({{centre.x, centre.y, centre.z, size * breath}, {glow.r, glow.g, glow.b, 0.55f}, {0, 0, 0, 0}});
  }
}

void FrameBuilder::AddInstance(MeshShape shape, Surface surface, RenderPass pass, const Mat4& m, const Vec3& size,
                               const Vec4& color, const Vec4& emission, float seed, float crack, float radius) {
  Record r;
  r.key = BatchKey(pass, shape, surface);
  r.order = order++;
  r.centre = Vec3(m[3]);
  r.radius = radius >= 0 ? radius
                         : 0.5f * glm::length(size * Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])))) + 0.05f;
  r.depth = glm::dot(r.centre - viewEye, viewForward) - r.radius;
  InstanceData& d = r.data;
  for (int i = 0; i < 4; ++i) {
    d.row0[i] = m[i][0];
    d.row1[i] = m[i][1];
    d.row2[i] = m[i][2];
  }
  d.size[0] = size.x;
  d.size[1] = size.y;
  d.size[2] = size.z;
  // how cracked it is in the fraction; the lights join the whole part once they are chosen
  d.size[3] = 0.5f * std::clamp(crack, 0.0f, 0.99f);
  // the shading works in linear light: each colour is made linear here once, not per pixel
  const Vec3 albedo = Linear(Vec3(color)), glow = Linear(Vec3(emission));
  for (int i = 0; i < 3; ++i) {
    d.color[i] = albedo[i];
    d.emission[i] = glow[i];
  }
  d.color[3] = color.a;
  d.emission[3] = seed;
  records.push_back(r);
}

// Works out every particle from the play time alone, so nothing is simulated and the frame rate
// does not alter the paths.
void FrameBuilder::AddParticles(const ParticleSystem& p, const Mat4& world, RenderFrame& out) {
  const Vec3 origin = Vec3(world[3]);
  const Vec3 forward = glm::normalize(Vec3(world[2]) + Vec3(1e-6f));
  // The play count makes a replay at the same spot look different.
  const uint32_t seed = PlaceSeed(origin) ^ Hash(static_cast<uint32_t>(p.timesPlayed()));
  const float t = p.time();
  const Vec3 tint = Vec3(p.color);

  if (p.look == ParticleSystem::Look::Puffs) {
    // a steady stream: the puffs of the last second, each left behind where the feet were
    const float life = 0.6f;
    const float rate = std::max(p.rate, 1.0f);
    const int alive = std::min(static_cast<int>(life * rate), 40);
    // Puff n is born at n / rate seconds, so its number can seed its look for life. At t = 0.5 and
    // rate 10 the newest is puff 5, and k = 2 is puff 3, aged 0.2.
    const int newest = static_cast<int>(std::floor(t * rate));
    for (int k = 0; k < alive; ++k) {
      const int n = newest - k;
      if (n < 0) break;
      const float age = t - static_cast<float>(n) / rate;
      if (age < 0 || age > life) continue;
      const uint32_t h = Hash(seed ^ static_cast<uint32_t>(n) * 2654435761U);
      const float a = Unit(h) * kTau;
      const Vec3 drift{std::cos(a) * 0.6f, 0.5f + Unit(Hash(h)) * 0.5f, std::sin(a) * 0.3f};
      // Past origins are not stored, so the birthplace is estimated by stepping back 5 units for
      // each second of age.
      const Vec3 at = origin - forward * (age * 5.0f) + drift * age;
      const float k01 = age / life;
      const float size = p.size * (0.6f + 2.2f * k01) + 0.15f;
      out.puffs.push_back({{at.x, at.y + 0.05f, at.z, size}, {tint.r, tint.g, tint.b, p.color.a * (1 - k01) * 0.7f}, {0, a, 0, 0}});
    }
    return;
  }

  // a burst: every particle leaves at once, each on its own course
  // a short burst throws fewer sparks: coins come many a second, and their sparks must not bury
  // the runner
  const int count = p.look == ParticleSystem::Look::Chunks
                        ? 18
                        : std::clamp(static_cast<int>(p.rate * p.duration * 0.4f), 8, 32);
  for (int i = 0; i < count; ++i) {
    // Further draws hash h with a different constant each, so that life, speed and size vary
    // independently. A new draw needs a constant of its own.
    const uint32_t h = Hash(seed + static_cast<uint32_t>(i) * 0x9e3779b9U);
    // Lives spread from 0.55 to 1 of the duration, so the burst thins out instead of vanishing at
    // once.
    const float life = p.duration * (0.55f + 0.45f * Unit(Hash(h ^ 17)));
    if (t > life) continue;
    // u and v pick an even direction on the sphere. The next lines fold it upwards, leaving y
    // between 0.35 and 1.15, so dir is not unit length.
    const float u = Unit(h) * kTau, v = Unit(Hash(h ^ 3)) * 2 - 1;
    const float s = std::sqrt(1 - v * v);
    Vec3 dir{s * std::cos(u), std::fabs(v) * 0.8f + 0.35f, s * std::sin(u)};
    const float speed = p.speed * (0.5f + 0.7f * Unit(Hash(h ^ 5)));
    // Closed-form throw under gravity, measured from the start rather than added up frame by
    // frame.
    const Vec3 at = origin + dir * speed * t - Vec3(0, 0.5f * p.gravity * t * t, 0);
    const float k01 = t / life;
    if (p.look == ParticleSystem::Look::Chunks) {
      const float size = p.size * (0.4f + 0.8f * Unit(Hash(h ^ 9)));
      Vec3 axis{Unit(Hash(h ^ 11)) - 0.5f, Unit(Hash(h ^ 13)) - 0.5f, Unit(Hash(h ^ 15)) - 0.5f};
      // The small offset keeps a zero axis from being normalised; u gives each chunk its own
      // starting angle.
      Mat4 m = glm::mat4_cast(glm::angleAxis(t * 9.0f + u, glm::normalize(axis + Vec3(1e-3f))));
      m[3] = Vec4(at, 1);
      const float shade = 0.75f + 0.5f * Unit(Hash(h ^ 19));
      AddInstance(MeshShape::Box, Surface::Plain, RenderPass::Opaque, m, Vec3(size),
                  Vec4(glm::min(tint * shade, Vec3(1)), 1), Vec4(0, 0, 0, 1), Unit(h));
    } else {
      // Squared, so a spark halfway through its life is already down to a quarter.
      const float fade = (1 - k01) * (1 - k01);
      const float twinkle = 0.6f + 0.4f * std::sin(t * 40.0f + u * 5.0f);
      const float size = p.size * 2.2f * (1.0f - 0.5f * k01) * (0.6f + 0.8f * Unit(Hash(h ^ 7)));
      out.glows.push_back({{at.x, at.y, at.z, size}, {tint.r, tint.g, tint.b, 0.8f * fade * twinkle}, {1, u + t * 3.0f, 0, 0}});
    }
  }
  // the burst's first moment is a flash at its heart
  if (p.look == ParticleSystem::Look::Sparkles && t < 0.25f) {
    // The flash widens from 0.4 to 1.5 while it fades to nothing.
    const float k01 = t / 0.25f;
    out.glows.push_back({{origin.x, origin.y, origin.z, 0.4f + 1.1f * k01}, {tint.r, tint.g, tint.b, 0.45f * (1 - k01)}, {0, 0, 0, 0}});
  }
}

void FrameBuilder::AddTrail(const TrailRenderer& trail, RenderFrame& out) {
  const int n = trail.PointCount();
  if (n < 2) return;
  const Vec3 eye = out.camera.position;
  for (int i = 0; i + 1 < n; ++i) {
    const TrailRenderer::Point& a = trail.PointAt(i);
    const TrailRenderer::Point& b = trail.PointAt(i + 1);
    const Vec3 along = b.position - a.position;
    // Points less than 0.0001 apart give no usable direction.
    if (glm::dot(along, along) < 1e-8f) continue;
    const auto side = [&](const Vec3& p, double at, float& fade, Vec3& offset) {
      // Fade falls from 1 at a fresh point to 0 once trail.time has passed. A trail time of zero
      // counts as fully aged, which avoids the division.
      const float age = trail.time > 0 ? static_cast<float>((time - at) / trail.time) : 1.0f;
      fade = std::clamp(1.0f - age, 0.0f, 1.0f);
      const float width = trail.endWidth + (trail.startWidth - trail.endWidth) * fade;
      // across the way it was going, facing up: from a view behind the runner a ribbon that
      // faced the eye would be seen edge on
      Vec3 across = glm::cross(along, kUp);
      // Straight up or down, the cross product with up vanishes, so the ribbon turns to the eye
      // instead.
      if (glm::dot(across, across) < 1e-8f) across = glm::cross(along, eye - p);
      offset = glm::normalize(across + Vec3(1e-6f)) * (0.5f * width);
    };
    float fa, fb;
    Vec3 oa, ob;
    side(a.position, a.at, fa, oa);
    side(b.position, b.at, fb, ob);
    const Vec4 c = trail.color;
    // The corners go round the quad, with -1 and 1 marking its two edges. The index order below
    // depends on this, as both triangles share the diagonal from 0 to 2.
    const RibbonVertex v[4] = {
        {{a.position.x - oa.x, a.position.y - oa.y, a.position.z - oa.z}, fa, {c.r, c.g, c.b, c.a}, -1, {0, 0, 0}},
        {{a.position.x + oa.x, a.position.y + oa.y, a.position.z + oa.z}, fa, {c.r, c.g, c.b, c.a}, 1, {0, 0, 0}},
        {{b.position.x + ob.x, b.position.y + ob.y, b.position.z + ob.z}, fb, {c.r, c.g, c.b, c.a}, 1, {0, 0, 0}},
        {{b.position.x - ob.x, b.position.y - ob.y, b.position.z - ob.z}, fb, {c.r, c.g, c.b, c.a}, -1, {0, 0, 0}},
    };
    for (int k : {0, 1, 2, 0, 2, 3}) out.ribbons.push_back(v[k]);
  }
}

void FrameBuilder::ChooseLights(RenderFrame& out) {
  // the lights that matter most where the player looks: near the point a few steps ahead
  const Vec3 focus = out.camera.position + out.camera.forward() * 6.0f;
  for (LightCandidate& c : lightCandidates) {
    const float d = glm::length(c.light.position - focus);
    const float strength = c.light.color.r + c.light.color.g + c.light.color.b;
    // Lower is better. A light 10 away with range 8 and strength 3 scores 3, and beats one 5 away
    // with range 2 and strength 0.5, which scores 3.5.
    c.score = d - c.light.range * 0.5f - strength;
  }
  std::sort(lightCandidates.begin(), lightCandidates.end(),
            [](const LightCandidate& a, const LightCandidate& b) { return a.score < b.score; });
  out.lightCount = std::min(static_cast<int>(lightCandidates.size()), RenderFrame::kMaxLights);
  for (int i = 0; i < out.lightCount; ++i) out.lights[i] = lightCandidates[static_cast<size_t>(i)].light;
}

}  // namespace engine
