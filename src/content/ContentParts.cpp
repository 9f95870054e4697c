#include "content/ContentParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace content {

engine::GameObject& Part(engine::GameObject& parent, const std::string& name, engine::MeshShape shape,
                         const engine::Vec3& size, const engine::Vec3& at, const engine::Vec4& color) {
  engine::GameObject& part = parent.world().CreateObject(name, &parent);
  part.transform().localPosition = at;
  auto& mesh = part.AddComponent<engine::MeshRenderer>();
  mesh.shape = shape;
  mesh.size = size;
  mesh.material().color = color;
  return part;
}

}  // namespace content
