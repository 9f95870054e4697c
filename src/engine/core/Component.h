#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/RecycledAllocator.h"
#include "engine/core/Recycler.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;

// A behaviour attached to a scene object, which owns it. The engine calls the moments below;
// each says when it runs and how often.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  // components come and go with their objects: their memory is reused (the size is the
  // component's own, through the virtual destructor)
  static void* operator new(std::size_t size) { return Recycler::Take(size); }
  static void operator delete(void* p, std::size_t size) noexcept { Recycler::Give(p, size); }
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { ::operator delete(p, align); }

  // Once, the first time the object is active in the scene: at creation for an object made
  // active, else when it is first activated. A template copy's components get it after the
  // whole tree is built, so designer fields are set by then.
  virtual void Awake() {}
  // Once, before the first FixedUpdate or Update, at the next start phase of a frame after the
  // component was first active and enabled.
  virtual void Start() {}
  // Each time the component becomes active and enabled (after Awake the first time).
  virtual void OnEnable() {}
  // Each time it stops being active and enabled: its object deactivated or destroyed, or the
  // component disabled.
  virtual void OnDisable() {}
  // Once a frame, in the frame's per-frame phase, while active and enabled. (These two do
  // nothing here: a component that keeps them is passed over by the frame from the first call.)
  virtual void Update() { quiet |= kQuietUpdate; }
  // Once per fixed physics step, while active and enabled.
  virtual void FixedUpdate() { quiet |= kQuietFixedUpdate; }
  // When a collider of this object and another start or stop overlapping and one is a trigger;
  // delivered to the components of both objects during the physics step, at the end of a
  // character body's move, and at once when a collider in contact is switched off.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // Once, at the end of the frame in which the object was destroyed, if it ever had Awake.
  virtual void OnDestroy() {}

  GameObject& gameObject() const { return *owner; }
  // kept beside the owner when the component is added: these are read by many components
  // every frame, and neither changes while the component lives
  Transform& transform() const { return *ownerTransform; }
  World& world() const { return *ownerWorld; }
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return isEnabled; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const { return inLive; }

  // Timed routines owned by this component.
  RoutineId StartRoutine(Routine routine);
  RoutineId StartRoutine(std::string_view name);  // a routine registered by name
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRunning(RoutineId id) const;

  // Delayed calls of a method registered by name, on game time. They are dropped when the
  // object is deactivated or destroyed before they are due.
  void Invoke(std::string_view method, float delaySeconds);
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;
  bool HasMethod(std::string_view method) const;
  bool CallMethod(std::string_view method);  // at once; false when there is no such method

 protected:
  void RegisterMethod(std::string name, std::function<void()> method);
  void RegisterRoutine(std::string name, std::function<Routine()> factory);

 private:
  friend class GameObject;
  friend class World;
  struct NamedMethod {
    std::string name;
    std::function<void()> call;
  };
  struct NamedRoutine {
    std::string name;
    std::function<Routine()> make;
  };
  const NamedMethod* FindMethod(std::string_view name) const;

  static constexpr unsigned char kQuietUpdate = 1, kQuietFixedUpdate = 2;
  static constexpr unsigned char kQuietFlags[2] = {kQuietUpdate, kQuietFixedUpdate};

  // Calls the moment (0: Update, 1: FixedUpdate) on the started components of items[begin,
  // end), all of one type, and leaves a hole where one turns out to be quiet in it. The type
  // is known here, so the call is a plain one the compiler may inline; items is read afresh
  // after each call, which may switch components off or make new ones.
  using RunWalk = void (*)(std::vector<Component*>& items, size_t begin, size_t end, size_t& holes);
  template <class T, int list>
  static void WalkRun(std::vector<Component*>& items, size_t begin, size_t end, size_t& holes) {
    for (size_t i = begin; i < end; ++i) {
      Component* c = items[i];
      if (!c || !c->started) continue;
      CallMoment<T, list>(*c);
      if (items[i] == c && (c->quiet & kQuietFlags[list])) {
        items[i] = nullptr;
        c->momentIndex[list] = kNotListed;
        ++holes;
      }
    }
  }
  // The type's own override, called by name where the type lets it be reached from here;
  // the virtual call otherwise (and for a component of no known type).
  template <class T, int list>
  static void CallMoment(Component& c) {
    T& t = static_cast<T&>(c);
    if constexpr (list == 0) {
      if constexpr (!std::is_same_v<T, Component> && requires(T& x) { x.T::Update(); })
        t.T::Update();
      else
        c.Update();
    } else {
      if constexpr (!std::is_same_v<T, Component> && requires(T& x) { x.T::FixedUpdate(); })
        t.T::FixedUpdate();
      else
        c.FixedUpdate();
    }
  }
  template <class T>
  static constexpr RunWalk kRunWalks[2] = {&WalkRun<T, 0>, &WalkRun<T, 1>};

  GameObject* owner = nullptr;
  Transform* ownerTransform = nullptr;
  World* ownerWorld = nullptr;
  const RunWalk* runWalks = kRunWalks<Component>;  // set for its own type when it is added
  unsigned char quiet = 0;  // the moments its type leaves as they are here
  bool isEnabled = true;
  bool awoken = false;
  bool started = false;
  bool pendingStart = false;
  bool inLive = false;
  size_t pendingIndex = 0;  // while pendingStart: its place in the world's list of starts to run
  // its place in the world's list of those it calls each frame (0) and each physics step (1)
  static constexpr size_t kNotListed = static_cast<size_t>(-1);
  size_t momentIndex[2] = {kNotListed, kNotListed};
  std::vector<NamedMethod, RecycledAllocator<NamedMethod>> methods;
  std::vector<NamedRoutine, RecycledAllocator<NamedRoutine>> routines;
};

}  // namespace engine
