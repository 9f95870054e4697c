#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Template.h"
#include "engine/core/WorldService.h"
#include "engine/storage/StoredSettings.h"

namespace engine {

struct WorldConfig {
  uint64_t seed = 1;
  std::string dataDir;              // where stored settings and save files live; "" keeps them in memory
  std::string systemLanguage = "English";
  bool logToStderr = true;
};

// One running game: the scene's objects and the services they reach (clock, random source,
// log, input, stored settings, templates, routines, and world services such as physics).
// Nothing here is global, so every test builds a fresh world.
class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the game's static accessors (the managers' Instance) see: the newest one alive,
  // whatever order the others ended in.
  static World& Current();
  static World* CurrentOrNull();

  // One frame, given the real seconds since the last one. The phases, in order:
  //  1. clock: real and scaled time advance; the services' FrameStart (the UI takes its touches)
  //  2. start: Start of components that became active and enabled since the last start phase
  //  3. physics: each due fixed step runs FixedUpdate, the services' FixedStep (collisions and
  //     trigger events), then the routines waiting for a physics step
  //  4. start again, for what the physics steps made
  //  5. update: Update of every active and enabled component, in activation order (animators
  //     are components: they step here)
  //  6. routines: waits on frames, seconds and conditions that are over resume, in start order
  //  7. delayed calls and delayed destruction that are due, in the order they were asked for
  //  8. late work: the services' LateFrame, in the order the services were made (the camera
  //     rig poses its views and blends, audio voices advance on real time, the platform
  //     services answer on the wall clock)
  //  9. destruction: objects destroyed during the frame get OnDestroy and are freed
  // 10. input ages: this frame's touches and keys are spent
  void Frame(double realSeconds);

  Clock& clock() { return worldClock; }
  Random& random() { return worldRandom; }
  Log& log() { return worldLog; }
  Input& input() { return worldInput; }
  StoredSettings& settings() { return worldSettings; }
  TemplateLibrary& templates() { return worldTemplates; }
  RoutineScheduler& routines() { return scheduler; }
  const std::string& dataDir() const { return config.dataDir; }
  const std::string& systemLanguage() const { return config.systemLanguage; }
  // The calendar day the game sees ("YYYY-MM-DD"): today's in UTC, or the one the host set
  // before the scene was built (a test's, a recording's). False for a text that is no day.
  const std::string& date() const { return calendarDay; }
  bool SetDate(const std::string& day);

  // The world's service of a kind, made on first use.
  template <class S>
  S& Get() {
    const size_t id = ServiceId<S>();
    if (id >= services.size()) services.resize(id + 1);
    if (!services[id]) {
      services[id] = std::make_unique<S>(*this);
      serviceOrder.push_back(services[id].get());
    }
    return static_cast<S&>(*services[id]);
  }
  template <class S>
  S* Find() const {
    const size_t id = ServiceId<S>();
    return id < services.size() ? static_cast<S*>(services[id].get()) : nullptr;
  }

  // A new empty object, active, at the origin (under parent when given).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // A copy of a template at a world position and rotation, under parent when given.
  GameObject& Instantiate(const Template& t, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  GameObject& Instantiate(const Template& t, GameObject* parent = nullptr);
  // Destroys the object and everything below it: its references read empty at once, its
  // components are deactivated at once, and OnDestroy and the freeing come at the frame's end.
  void Destroy(GameObject& object);
  void Destroy(GameObject& object, float delaySeconds);
  // Frees everything destroyed so far (the frame's end does this by itself).
  void FlushDestroyed();
  // Destroys every root that does not survive a scene load, then builds the next scene.
  void LoadScene(const std::function<void(World&)>& build);

  // Searches of the scene: active objects only, depth first in creation order.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const {
    for (const auto& root : roots)
      if (T* t = root->GetComponentInChildren<T>(false)) return t;
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out) const {
    for (const auto& root : roots) root->GetComponentsInChildren<T>(out, false);
  }
  const GameObject::ChildList& Roots() const { return roots; }
  // Changes whenever a root comes or goes (numbered like GameObject::treeVersion).
  uint64_t rootsVersion() const { return rootListVersion; }
  // Changes whenever any tree of the scene changes shape, or a root comes or goes.
  uint64_t sceneVersion() const { return sceneShapeVersion; }

  size_t liveComponentCount() const { return liveCount; }

  // True while the destructor takes the scene down for good. Services skip then what only a
  // running game needs: the physics tells no trigger exits to objects that are about to go too.
  bool ending() const { return isEnding; }

 private:
  friend class GameObject;
  friend class Component;

  static size_t NextServiceId();
  template <class S>
  static size_t ServiceId() {
    static const size_t id = NextServiceId();
    return id;
  }

  // lifecycle, run by GameObject and Component
  void ActivateTree(GameObject& object);
  void DeactivateTree(GameObject& object);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c, bool objectGoing);
  void AddLive(Component& c);
  void RemoveLive(Component& c);
  void CompactLive();
  void RunStarts();
  // Calls the moment on the list's components in the order they became live; one that turns
  // out to leave it as the engine's leaves the list. Neighbours of one type are called as a
  // run, by that type's own walk.
  template <int list>
  void WalkLive();
  void MarkDestroyed(GameObject& object);
  // The tree the object stands in changed shape.
  static void Reshaped(GameObject& object);
  void RunOnDestroy(GameObject& object);
  void RunDelayed();
  std::unique_ptr<GameObject> Detach(GameObject& object);
  void Adopt(std::unique_ptr<GameObject> object, GameObject* parent);

  // The method is held by its place in the owner's list, which only ever grows: a pointer or
  // a view into the list would dangle once a later registration moves it.
  struct DelayedCall {
    Component* owner;
    ObjectId ownerId;
    size_t method;
    bool pending;
    double at;
  };
  struct DelayedDestroy {
    Ref<GameObject> target;
    double at;
  };
  void AddDelayedCall(Component& owner, size_t method, double delay);
  void CancelDelayedCalls(const Component& owner, std::string_view method = {});
  bool HasDelayedCall(const Component& owner, std::string_view method) const;

  WorldConfig config;
  std::string calendarDay;
  Clock worldClock;
  Random worldRandom;
  Log worldLog;
  Input worldInput;
  StoredSettings worldSettings;
  TemplateLibrary worldTemplates;
  RoutineScheduler scheduler;

  GameObject::ChildList roots;
  uint64_t rootListVersion = 0;
  uint64_t sceneShapeVersion = 0;
  std::vector<std::unique_ptr<GameObject>> graveyard;
  std::vector<std::unique_ptr<GameObject>> freeing;
  bool flushing = false;
  // The live components, one dense list for each moment called over and over (Update, then
  // FixedUpdate) of those whose type may do something in it; a component that leaves becomes a
  // hole, filled in once no walk is under way.
  struct MomentList {
    std::vector<Component*> items;
    std::vector<Component::RunWalk> walks;  // beside each item, its type's walk
    size_t holes = 0;
  };
  MomentList moments[2];
  size_t liveCount = 0;
  int liveWalks = 0;
  std::vector<Component*> pendingStarts;
  std::vector<DelayedCall> delayedCalls;
  std::vector<DelayedDestroy> delayedDestroys;
  std::vector<std::unique_ptr<WorldService>> services;
  std::vector<WorldService*> serviceOrder;
  bool isEnding = false;
};

}  // namespace engine
