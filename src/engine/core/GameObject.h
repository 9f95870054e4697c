#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/RecycledAllocator.h"
#include "engine/core/Recycler.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A scene object: name, tag, layer, active flag, parent and ordered children, a transform, and
// the components it owns. Its children are owned by it; roots are owned by the world.
class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  // objects come and go all game long: their memory is reused
  static void* operator new(std::size_t size) { return Recycler::Take(size); }
  static void operator delete(void* p, std::size_t size) noexcept { Recycler::Give(p, size); }

  using ChildList = std::vector<std::unique_ptr<GameObject>, RecycledAllocator<std::unique_ptr<GameObject>>>;
  using ComponentList = std::vector<std::unique_ptr<Component>, RecycledAllocator<std::unique_ptr<Component>>>;

  std::string name;
  std::string tag = "Untagged";
  int layer() const { return objectLayer; }
  // A new layer counts as a change in the tree's shape, so what a reader found in the tree by
  // its objects' layers is looked for again.
  void SetLayer(int value);

  World& world() const { return *ownerWorld; }
  Transform& transform() { return xform; }
  const Transform& transform() const { return xform; }
  ObjectId id() const { return objectId; }

  bool activeSelf() const { return isActiveSelf; }
  bool activeInHierarchy() const;
  // Activation and deactivation run the moments of every component below at once.
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // Destroyed (or being destroyed): its references already read empty.
  bool destroyed() const { return isDestroyed; }
  // Its moments run: it is not destroyed and not inside a template copy still being built.
  bool LifecycleLive() const;

  GameObject* parent() const { return parentObject; }
  size_t childCount() const { return children.size(); }
  GameObject& GetChild(size_t index) const { return *children.at(index); }
  GameObject* FindChild(std::string_view childName) const;  // direct child by name
  // Room for that many children, so that adding them later does not grow the list.
  void ReserveChildren(size_t count) { children.reserve(count); }
  // Moves this object under another (or to the root when null), keeping its world pose when
  // worldPositionStays is true.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  bool IsChildOf(const GameObject& ancestor) const;

  // On a root: changes whenever its tree changes shape (an object in it is added, removed, turned
  // on or off, given a component or another layer), so a reader may keep what it found in the
  // tree till then.
  // Every change anywhere gives a number never given before.
  uint64_t treeVersion() const { return shapeVersion; }
  // On a root: changes whenever a world matrix in its tree goes out of date (a transform in it
  // is given other values, or an object is moved into it), so a reader may keep what it worked
  // out from the tree's matrices till then. Every change gives a number never given before.
  uint64_t motionVersion() const { return movedVersion; }

  // Kept when another scene is loaded.
  void DontDestroyOnLoad();
  bool survivesSceneLoad() const { return keepOnLoad; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *made;
    ref.runWalks = Component::kRunWalks<T>;
    Attach(std::move(made));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  // This object first, then its children depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (const auto& child : children) child->GetComponentsInChildren(out, includeInactive);
  }
  const ComponentList& Components() const { return components; }

 private:
  friend class World;
  friend class Transform;  // marks the matrices below out of date
  void Attach(std::unique_ptr<Component> component);

  // what a walk up or down the scene reads of each object sits together, beside the layer
  World* ownerWorld;
  GameObject* parentObject = nullptr;
  bool isActiveSelf = true;
  bool isDestroyed = false;
  bool building = false;
  bool keepOnLoad = false;
  int objectLayer = 0;
  Transform xform;
  ObjectId objectId;
  uint64_t shapeVersion = 0;
  uint64_t movedVersion = 0;
  ChildList children;
  ComponentList components;
};

}  // namespace engine
