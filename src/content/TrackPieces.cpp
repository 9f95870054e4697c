/*
 * Small builders that the track's templates chain on one object: a piece is made under its parent,
 * then given colliders and, where needed, a rigid body.
 */
#include "content/TrackParts.h"

#include "content/ContentParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::GameObject& Piece(engine::GameObject& parent, const std::string& name, const engine::Vec3& at) {
  engine::GameObject& piece = parent.world().CreateObject(name, &parent);
  piece.transform().SetLocalPosition(at);
  return piece;
}

engine::GameObject& BoxPiece(engine::GameObject& parent, const std::string& name, const engine::Vec3& at,
                             const engine::Vec3& size, const engine::Vec4& color) {
  // Part takes size before position, the reverse of this function's order; both are Vec3, so a
  // swap would still compile.
  return Part(parent, name, engine::MeshShape::Box, size, at, color);
}

void Solid(engine::GameObject& object, const engine::Vec3& size, int layer) {
  object.SetLayer(layer);
  object.AddComponent<engine::BoxCollider>(size);
}

void TriggerVolume(engine::GameObject& object, const engine::Vec3& size, const engine::Vec3& offset, bool ownBody) {
  auto& volume = object.AddComponent<engine::BoxCollider>(size, offset);
  // Set on the new box alone: spikes call Solid first and keep that box solid beside this one.
  volume.isTrigger = true;
  // a body of its own keeps its contacts apart from the module's, whose volume means "left"
  if (ownBody) object.AddComponent<engine::RigidBody>().isKinematic = true;
}

void FallingBody(engine::GameObject& root) {
  auto& body = root.AddComponent<engine::RigidBody>();
  body.isKinematic = true;
  // Gravity does not move a kinematic body, so it can be on from the start, ready for when
  // isKinematic is cleared.
  body.useGravity = true;
}

}  // namespace content
