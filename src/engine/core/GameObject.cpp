/*
 * Keeps an object's place in the scene tree and its active state. SetActive and SetParent compare
 * whether the object is active in the hierarchy before and after the change, and ask the world to
 * run moments for the tree below when that answer differs and the object is live.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : name(std::move(name)), ownerWorld(&world), xform(*this) {
  objectId.slot = ObjectSlots::Acquire(this, objectId.generation);
}

// Children go before this object's own components, so those still exist while the children are
// destroyed.
GameObject::~GameObject() {
  ObjectSlots::Release(objectId.slot, objectId.generation);
  children.clear();
  components.clear();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parentObject)
    if (!o->isActiveSelf) return false;
  return true;
}

bool GameObject::LifecycleLive() const {
  for (const GameObject* o = this; o; o = o->parentObject)
    if (o->building || o->isDestroyed) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (isActiveSelf == active) return;
  const bool was = activeInHierarchy();
  isActiveSelf = active;
  // Comes before the early returns, so the tree counts as reshaped even when no moment runs.
  World::Reshaped(*this);
  if (!LifecycleLive()) return;
  const bool now = activeInHierarchy();
  // Switching on a child of an inactive parent ends here: it was inactive and still is.
  if (was == now) return;
  if (now) ownerWorld->ActivateTree(*this);
  else ownerWorld->DeactivateTree(*this);
}

GameObject* GameObject::FindChild(std::string_view childName) const {
  for (const auto& c : children)
    if (c->name == childName) return c.get();
  return nullptr;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = this; o; o = o->parentObject)
    if (o == &ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parentObject || isDestroyed) return;
  // An object counts as its own child here, so it can't be put under itself either.
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a loop
  // The pose is read before the move, while the old parent still shapes it.
  const Vec3 p = xform.position();
  const Quat r = xform.rotation();
  const bool was = activeInHierarchy();
  // Holds the object between its two owners, so it outlives leaving the old one.
  auto self = ownerWorld->Detach(*this);
  ownerWorld->Adopt(std::move(self), newParent);
  if (worldPositionStays) xform.SetPositionAndRotation(p, r);
  if (!LifecycleLive()) return;
  const bool now = activeInHierarchy();
  if (now && !was) ownerWorld->ActivateTree(*this);
  if (!now && was) ownerWorld->DeactivateTree(*this);
}

void GameObject::SetLayer(int value) {
  if (value == objectLayer) return;
  objectLayer = value;
  World::Reshaped(*this);
}

void GameObject::DontDestroyOnLoad() {
  GameObject* root = this;
  while (root->parentObject) root = root->parentObject;
  root->keepOnLoad = true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner = this;
  c.ownerTransform = &xform;
  c.ownerWorld = ownerWorld;
  // Stored before it is activated, so its first moments can already find it through the object.
  components.push_back(std::move(component));
  World::Reshaped(*this);
  if (LifecycleLive() && activeInHierarchy()) ownerWorld->ActivateComponent(c);
}

}  // namespace engine
