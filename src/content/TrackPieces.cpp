#include "content/TrackParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::GameObject& Piece(engine::GameObject& parent, const std::string& name, const engine::Vec3& at) {
  engine::GameObject& piece = parent.world().CreateObject(name, &parent);
  piece.transform().localPosition = at;
  return piece;
}

engine::GameObject& BoxPiece(engine::GameObject& parent, const std::string& name, const engine::Vec3& at,
                             const engine::Vec3& size, const engine::Vec4& color) {
  engine::GameObject& piece = Piece(parent, name, at);
  auto& mesh = piece.AddComponent<engine::MeshRenderer>();
  mesh.shape = engine::MeshShape::Box;
  mesh.size = size;
  mesh.material().color = color;
  return piece;
}

void Solid(engine::GameObject& object, const engine::Vec3& /*size*/, int layer) {
  object.layer = layer;
  // the collider joins when the collision layer lands
}

void TriggerVolume(engine::GameObject& /*object*/, const engine::Vec3& /*size*/, const engine::Vec3& /*offset*/) {
  // the trigger collider joins when the collision layer lands
}

void FallingBody(engine::GameObject& /*root*/) {
  // the rigid body joins when the collision layer lands
}

}  // namespace content
