/*
 * Builds a standing figure as a tree of empty joints with shaped pieces hung on them. BuildFigure
 * works outward from the hips, since a joint's parent must exist before it: chest, neck and arms
 * on one branch, legs on the other. Offsets are local to the parent joint, so turning one joint
 * carries everything below it. The returned Figure holds plain pointers to joints that live in the
 * model's world.
 */
#include "content/FigureParts.h"

#include "content/ContentParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace content {

namespace {

using engine::GameObject;
using engine::MeshShape;
using engine::Vec3;

GameObject& Joint(GameObject& parent, const char* name, const Vec3& at) {
  GameObject& joint = parent.world().CreateObject(name, &parent);
  joint.transform().SetLocalPosition(at);
  return joint;
}

// Part takes a colour but no surface, so the surface is set on the new piece's material
// afterwards.
GameObject& Shaped(GameObject& parent, const char* name, MeshShape shape, const Vec3& size, const Vec3& at,
                   const engine::Vec4& color, engine::Surface surface) {
  GameObject& part = Part(parent, name, shape, size, at, color);
  part.GetComponent<engine::MeshRenderer>()->material().surface = surface;
  return part;
}

}  // namespace

Figure BuildFigure(GameObject& model, const Build& b) {
  Figure f;
  f.model = &model;
  // Width scales the torso and limbs across and in depth, never in height, so every build stands
  // equally tall; head, hands and feet keep their size.
  const float w = b.width;
  // the hips stand at the top of the legs; the chest leans about the waist
  f.hips = &Joint(model, "Hips", {0, 0.7f, 0});
  f.chest = &Joint(*f.hips, "Chest", {0, 0.04f, 0});
  Shaped(*f.chest, "Body", MeshShape::Capsule, {0.46f * w, 0.64f, 0.32f * w}, {0, 0.3f, 0}, b.body, b.bodySurface);
  Shaped(*f.hips, "Pelvis", MeshShape::Capsule, {0.38f * w, 0.26f, 0.27f * w}, {0, 0.02f, 0}, b.limbs, b.bodySurface);

  f.head = &Joint(*f.chest, "Neck", {0, 0.6f, 0});
  // The head's centre is at 0.7 + 0.04 + 0.6 + 0.17 = 1.51; half its 0.36 height brings the top to
  // 1.69.
  Shaped(*f.head, "Head", MeshShape::Sphere, {0.36f, 0.36f, 0.36f}, {0, 0.17f, 0}, b.skin, b.skinSurface);
  // eyes: two dark dots that say which way the figure faces
  for (float x : {-0.07f, 0.07f})
    Part(*f.head, "Eye", MeshShape::Sphere, {0.05f, 0.06f, 0.03f}, {x, 0.2f, 0.165f}, {0.06f, 0.05f, 0.05f, 1});

  const char* shoulders[2] = {"ShoulderLeft", "ShoulderRight"};
  const char* elbows[2] = {"ElbowLeft", "ElbowRight"};
  const char* hands[2] = {"HandLeft", "HandRight"};
  const char* hips[2] = {"HipLeft", "HipRight"};
  const char* knees[2] = {"KneeLeft", "KneeRight"};
  for (int i = 0; i < 2; ++i) {
    // Index 0 is the left side, at negative x.
    const float side = i == 0 ? -1.0f : 1.0f;
    // At width 1 the shoulder sits 0.3 out, at width 2 it sits 0.55 out.
    f.shoulder[i] = &Joint(*f.chest, shoulders[i], {side * (0.25f * w + 0.05f), 0.52f, 0});
    Shaped(*f.shoulder[i], "UpperArm", MeshShape::Capsule, {0.14f * w, 0.36f, 0.14f * w}, {0, -0.14f, 0}, b.body,
           b.bodySurface);
    f.elbow[i] = &Joint(*f.shoulder[i], elbows[i], {0, -0.29f, 0});
    Shaped(*f.elbow[i], "Forearm", MeshShape::Capsule, {0.12f * w, 0.3f, 0.12f * w}, {0, -0.12f, 0}, b.limbs,
           b.bodySurface);
    f.hand[i] = &Joint(*f.elbow[i], hands[i], {0, -0.28f, 0.02f});
    Shaped(*f.hand[i], "Hand", MeshShape::Sphere, {0.13f, 0.13f, 0.13f}, {0, 0, 0}, b.skin, b.skinSurface);

    f.hip[i] = &Joint(*f.hips, hips[i], {side * 0.12f * w, 0, 0});
    Shaped(*f.hip[i], "Thigh", MeshShape::Capsule, {0.17f * w, 0.42f, 0.17f * w}, {0, -0.17f, 0}, b.limbs,
           b.bodySurface);
    f.knee[i] = &Joint(*f.hip[i], knees[i], {0, -0.36f, 0});
    Shaped(*f.knee[i], "Shin", MeshShape::Capsule, {0.15f * w, 0.34f, 0.15f * w}, {0, -0.14f, 0}, b.limbs,
           b.bodySurface);
    // The foot's centre is at 0.7 - 0.36 - 0.29 = 0.05, half its height, so the sole rests at the
    // model's zero.
    Shaped(*f.knee[i], "Foot", MeshShape::Box, {0.15f, 0.1f, 0.26f}, {0, -0.29f, 0.05f}, b.feet, engine::Surface::Plain);
  }
  return f;
}

}  // namespace content
