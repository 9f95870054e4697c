/*
 * On each enable, asks SceneMood for the look of this module's type and paints it onto the listed
 * meshes and the lights found among its children. With no SceneMood, or no look for the type, the
 * module keeps what it has.
 */
#include "camera/ModuleMood.h"

#include "camera/SceneMood.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

void ModuleMood::OnEnable() {
  if (!SceneMood::HasInstance()) return;
  const SceneMood::Look* look = SceneMood::Instance().LookFor(type);
  if (!look) return;
  if (!lightsFound) {
    // once per copy: a pooled module comes back with the same torches
    gameObject().GetComponentsInChildren(lights, true);
    lightsFound = true;
  }
  // Alpha is left out of the sum, since a black glow still carries an alpha of 1.
  const bool glows = look->glow.r + look->glow.g + look->glow.b > 0;
  auto paint = [&](engine::MeshRenderer* mesh, const engine::Vec4& colour, bool wall) {
    engine::Material& m = mesh->material();
    m.surface = look->surface;
    m.color = engine::Vec4(engine::Vec3(colour), m.color.a);
    if (!wall) return;
    // Glow is cleared as well as set, because a reused module may have worn a glowing look before.
    m.emissionColor = glows ? look->glow : engine::Vec4(0, 0, 0, 1);
    if (glows) m.EnableKeyword("_EMISSION");
    else m.DisableKeyword("_EMISSION");
  };
  for (engine::MeshRenderer* mesh : floors) paint(mesh, look->floor, false);
  for (engine::MeshRenderer* mesh : markers) paint(mesh, look->floor * 0.85f, false);
  for (engine::MeshRenderer* mesh : walls) paint(mesh, look->wall, true);
  for (engine::Light* light : lights) light->color = look->light;
}
