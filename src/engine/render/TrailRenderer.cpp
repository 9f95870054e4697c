#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void TrailRenderer::OnEnable() {
  // a trail shown again starts afresh rather than joining where it was last seen
  count = 0;
}

void TrailRenderer::Update() {
  const double now = world().clock().time();
  // the oldest points fall off the end once they are older than the ribbon's length
  while (count > 0 && now - PointAt(count - 1).at > time) --count;
  if (!emitting) return;
  head = (head + 1) % kCapacity;
  points[static_cast<size_t>(head)] = {transform().position(), now};
  if (count < kCapacity) ++count;
}

}  // namespace engine
