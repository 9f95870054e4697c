#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

// Every scene object holds a slot here for its whole life. A reference remembers the slot and
// the generation it saw, so a reference to a destroyed object reads empty instead of dangling.
class ObjectSlots {
 public:
  static uint32_t Acquire(GameObject* object, uint32_t& generation);
  // Frees the slot if it still holds that generation; releasing twice is harmless.
  static void Release(uint32_t slot, uint32_t generation);
  static bool IsLive(uint32_t slot, uint32_t generation);
};

struct ObjectId {
  uint32_t slot = 0;  // 0 is never handed out: an empty id
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

ObjectId IdOf(const GameObject& object);
ObjectId IdOf(const Component& component);

// A weak reference to a scene object or to a component on one. It reads empty from the moment
// its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) { Reset(target); }  // NOLINT: a pointer converts like the engine's references do
  Ref(T& target) { Reset(&target); }  // NOLINT

  void Reset(T* target = nullptr) {
    ptr = target;
    id = target ? IdOf(*target) : ObjectId{};
  }
  T* Get() const { return ptr && ObjectSlots::IsLive(id.slot, id.generation) ? ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* ptr = nullptr;
  ObjectId id;
};

}  // namespace engine
