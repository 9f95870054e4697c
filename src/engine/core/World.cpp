#include "engine/core/World.h"

#include "engine/core/CalendarDate.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace engine {

namespace {
// The worlds alive, oldest first. Worlds may end in any order (a test's second game may
// outlive its first, or not), so the newest alive is looked up, never remembered.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}

// one count for every world, so that no two changes anywhere share a number
uint64_t NextShapeVersion() {
  static uint64_t last = 0;
  return ++last;
}

std::string SettingsPath(const WorldConfig& config) {
  return config.dataDir.empty() ? std::string() : config.dataDir + "/settings.json";
}
}  // namespace

World::World(WorldConfig cfg)
    : config(std::move(cfg)),
      worldRandom(config.seed),
      worldSettings((worldLog.echoToStderr = config.logToStderr, SettingsPath(config)), worldLog),
      scheduler(*this) {
  rootListVersion = NextShapeVersion();
  sceneShapeVersion = rootListVersion;
  calendarDay = CalendarDate::TodayUtc().Text();
  for (MomentList& m : moments) {
    m.items.reserve(1024);
    m.walks.reserve(1024);
  }
  pendingStarts.reserve(256);
  delayedCalls.reserve(64);
  delayedDestroys.reserve(64);
  graveyard.reserve(64);
  freeing.reserve(64);
  LiveWorlds().push_back(this);
}

bool World::SetDate(const std::string& day) {
  if (!CalendarDate::Parse(day)) return false;
  calendarDay = day;
  return true;
}

// Objects go before services, so OnDisable and OnDestroy can still reach the services. The world
// leaves LiveWorlds last and can be looked up until then.
World::~World() {
  isEnding = true;
  while (!roots.empty()) Destroy(*roots.back());
  FlushDestroyed();
  // Newest first, so a service that fetched another one in its constructor ends before the one it
  // fetched.
  for (auto it = serviceOrder.rbegin(); it != serviceOrder.rend(); ++it) {
    for (auto& s : services)
      if (s.get() == *it) s.reset();
  }
  std::erase(LiveWorlds(), this);
}

World& World::Current() {
  World* current = CurrentOrNull();
  if (!current) throw std::logic_error("no world is running");
  return *current;
}

World* World::CurrentOrNull() { return LiveWorlds().empty() ? nullptr : LiveWorlds().back(); }

// Ids are counted across all worlds, one per service type, so a world's services vector can hold
// empty slots for kinds that only another world has made.
size_t World::NextServiceId() {
  static size_t next = 0;
  return next++;
}

void World::Frame(double realSeconds) {
  worldClock.Advance(realSeconds);
  for (size_t i = 0; i < serviceOrder.size(); ++i) serviceOrder[i]->FrameStart(worldClock.deltaTime());
  RunStarts();
  while (worldClock.TakeFixedStep()) {
    worldClock.inFixedStep = true;
    WalkLive<1>();
    for (size_t i = 0; i < serviceOrder.size(); ++i) serviceOrder[i]->FixedStep(worldClock.fixedDeltaTime);
    worldClock.inFixedStep = false;
    scheduler.ResumePhysicsPhase();
  }
  RunStarts();
  WalkLive<0>();
  scheduler.ResumeFramePhase();
  RunDelayed();
  for (size_t i = 0; i < serviceOrder.size(); ++i) serviceOrder[i]->LateFrame(worldClock.deltaTime());
  FlushDestroyed();
  worldInput.EndFrame();
}

// ---- objects ---------------------------------------------------------------------------------

void World::Reshaped(GameObject& object) {
  GameObject* root = &object;
  while (root->parentObject) root = root->parentObject;
  root->shapeVersion = NextShapeVersion();
  object.ownerWorld->sceneShapeVersion = root->shapeVersion;
}

void World::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
  object->parentObject = parent;
  GameObject& adopted = *object;
  adopted.xform.Changed();  // its world matrix now comes from another chain
  if (parent) parent->children.push_back(std::move(object));
  else roots.push_back(std::move(object));
  if (!parent) rootListVersion = NextShapeVersion();
  Reshaped(adopted);  // the scene's version too
}

std::unique_ptr<GameObject> World::Detach(GameObject& object) {
  if (!object.parentObject) rootListVersion = NextShapeVersion();
  Reshaped(object);  // the scene's version too
  auto& list = object.parentObject ? object.parentObject->children : roots;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
  assert(it != list.end());
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  object.parentObject = nullptr;
  object.xform.Changed();
  return owned;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  auto made = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *made;
  Adopt(std::move(made), parent);
  return ref;
}

GameObject& World::Instantiate(const Template& t, Vec3 position, Quat rotation, GameObject* parent) {
  auto made = std::make_unique<GameObject>(*this, t.name);
  GameObject& root = *made;
  root.tag = t.tag;
  root.building = true;  // no moments until the whole tree stands
  Adopt(std::move(made), parent);
  if (t.build) t.build(root);
  // The pose is in world space, so it can be set only after Adopt has linked the parent it is
  // converted through. Coming after build, it also overrides any pose that build gave the root.
  root.transform().SetPositionAndRotation(position, rotation);
  root.building = false;
  if (root.LifecycleLive() && root.activeInHierarchy()) ActivateTree(root);
  return root;
}

GameObject& World::Instantiate(const Template& t, GameObject* parent) {
  return Instantiate(t, parent ? parent->transform().position() : Vec3{0}, parent ? parent->transform().rotation() : Identity(), parent);
}

void World::Destroy(GameObject& object) { MarkDestroyed(object); }

void World::Destroy(GameObject& object, float delaySeconds) {
  // The wait holds a Ref, so an object destroyed earlier by other means just leaves an empty
  // entry.
  if (delaySeconds <= 0) return MarkDestroyed(object);
  delayedDestroys.push_back({Ref<GameObject>(object), worldClock.time() + delaySeconds});
}

namespace {
void MarkTree(GameObject& o, bool value, void (*mark)(GameObject&, bool)) {
  mark(o, value);
  for (size_t i = 0; i < o.childCount(); ++i) MarkTree(o.GetChild(i), value, mark);
}
}  // namespace

// Deactivation comes first, so OnDisable runs while the object is still in the tree and its id is
// still valid. The whole subtree is then marked and its ids released, but only the top object
// moves to the graveyard, since it owns the rest.
void World::MarkDestroyed(GameObject& object) {
  if (object.isDestroyed) return;
  // Also when it reads inactive: an object destroyed by an OnDisable during its parent's
  // deactivation is already inactive in the hierarchy, yet its own components are still live
  // and would be walked after they are freed.
  if (object.LifecycleLive()) DeactivateTree(object);
  if (object.isDestroyed) return;  // a moment above destroyed it already
  MarkTree(object, true, [](GameObject& o, bool v) {
    o.isDestroyed = v;
    ObjectSlots::Release(o.objectId.slot, o.objectId.generation);
  });
  graveyard.push_back(Detach(object));
}

void World::FlushDestroyed() {
  if (flushing) return;  // an OnDestroy that destroys more: the loop below frees that too
  flushing = true;
  while (!graveyard.empty()) {
    freeing.swap(graveyard);  // both keep their capacity, so a steady game frees without allocating
    // Every OnDestroy of the batch runs before any object in it is freed, so these callbacks can
    // still touch each other's objects. What they destroy lands in graveyard for the next round.
    for (auto& o : freeing) RunOnDestroy(*o);
    freeing.clear();
  }
  flushing = false;
}

// Parents come before children. A component that never had its Awake gets no OnDestroy either.
void World::RunOnDestroy(GameObject& object) {
  for (size_t i = 0; i < object.components.size(); ++i)
    if (object.components[i]->awoken) object.components[i]->OnDestroy();
  for (size_t i = 0; i < object.children.size(); ++i) RunOnDestroy(*object.children[i]);
}

void World::LoadScene(const std::function<void(World&)>& build) {
  // Destroy runs OnDisable, which may remove further roots, hence the second bounds check. With
  // three roots, if destroying index 2 takes the other two along, indices 1 and 0 are skipped.
  // Only a root's own keepOnLoad counts, not a child's.
  for (size_t i = roots.size(); i-- > 0;)
    if (i < roots.size() && !roots[i]->keepOnLoad) Destroy(*roots[i]);
  FlushDestroyed();
  if (build) build(*this);
}

namespace {
GameObject* FindIn(GameObject& o, std::string_view name, bool byTag) {
  // An inactive object hides its whole subtree from the search.
  if (!o.activeSelf()) return nullptr;
  if ((byTag ? o.tag : o.name) == name) return &o;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (GameObject* found = FindIn(o.GetChild(i), name, byTag)) return found;
  return nullptr;
}
}  // namespace

GameObject* World::Find(std::string_view name) const {
  for (const auto& root : roots)
    if (GameObject* found = FindIn(*root, name, false)) return found;
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& root : roots)
    if (GameObject* found = FindIn(*root, tag, true)) return found;
  return nullptr;
}

// ---- lifecycle ---------------------------------------------------------------------------------

void World::ActivateTree(GameObject& object) {
  for (size_t i = 0; i < object.components.size(); ++i) {
    // Asked again before each component, because the Awake or OnEnable just run may have switched
    // the object off or destroyed it.
    if (!object.activeInHierarchy() || !object.LifecycleLive()) return;
    ActivateComponent(*object.components[i]);
  }
  for (size_t i = 0; i < object.children.size(); ++i) {
    if (!object.activeInHierarchy() || !object.LifecycleLive()) return;
    GameObject& child = *object.children[i];
    if (child.isActiveSelf) ActivateTree(child);
  }
}

void World::DeactivateTree(GameObject& object) {
  for (size_t i = 0; i < object.components.size(); ++i) DeactivateComponent(*object.components[i], true);
  // every child, not only those still switched on: an OnDisable above may switch a child off
  // while the tree goes down, and that SetActive sees an inactive parent and does nothing, so
  // the child's live components would stay in the frame and its colliders in the physics
  for (size_t i = 0; i < object.children.size(); ++i) DeactivateTree(*object.children[i]);
}

void World::ActivateComponent(Component& c) {
  if (!c.awoken) {
    c.awoken = true;
    c.Awake();
    if (!c.owner->activeInHierarchy() || !c.owner->LifecycleLive()) return;
  }
  if (!c.isEnabled || c.inLive) return;
  AddLive(c);
  if (!c.started && !c.pendingStart) {
    c.pendingStart = true;
    c.pendingIndex = pendingStarts.size();
    pendingStarts.push_back(&c);
  }
  c.OnEnable();
}

void World::DeactivateComponent(Component& c, bool objectGoing) {
  if (c.inLive) {
    RemoveLive(c);
    if (c.pendingStart) {
      c.pendingStart = false;
      pendingStarts[c.pendingIndex] = nullptr;
    }
    c.OnDisable();
  }
  if (objectGoing) {
    scheduler.StopAll(c);
    CancelDelayedCalls(c);
  }
}

void World::AddLive(Component& c) {
  c.inLive = true;
  ++liveCount;
  for (int k = 0; k < 2; ++k) {
    if (c.quiet & Component::kQuietFlags[k]) continue;
    c.momentIndex[k] = moments[k].items.size();
    moments[k].items.push_back(&c);
    moments[k].walks.push_back(c.runWalks[k]);
  }
}

void World::RemoveLive(Component& c) {
  c.inLive = false;
  --liveCount;
  for (int k = 0; k < 2; ++k) {
    if (c.momentIndex[k] == Component::kNotListed) continue;
    moments[k].items[c.momentIndex[k]] = nullptr;
    c.momentIndex[k] = Component::kNotListed;
    ++moments[k].holes;
  }
}

void World::CompactLive() {
  if (liveWalks > 0) return;
  for (int k = 0; k < 2; ++k) {
    MomentList& m = moments[k];
    if (m.holes == 0) continue;
    size_t kept = 0;
    for (size_t i = 0; i < m.items.size(); ++i) {
      Component* c = m.items[i];
      if (!c) continue;
      c->momentIndex[k] = kept;
      m.walks[kept] = m.walks[i];
      m.items[kept++] = c;
    }
    m.items.resize(kept);
    m.walks.resize(kept);
    m.holes = 0;
  }
}

void World::RunStarts() {
  // The size is read anew, so components activated by a Start get theirs in this same pass.
  for (size_t i = 0; i < pendingStarts.size(); ++i) {
    Component* c = pendingStarts[i];
    if (!c) continue;
    pendingStarts[i] = nullptr;
    c->pendingStart = false;
    if (!c->inLive) continue;
    c->started = true;
    c->Start();
  }
  pendingStarts.clear();
}

template <int list>
void World::WalkLive() {
  ++liveWalks;
  MomentList& m = moments[list];
  const size_t n = m.items.size();  // what becomes active during the walk waits for the next one
  for (size_t i = 0; i < n;) {
    // the walks are read afresh: a call may have grown the list (only past n)
    const Component::RunWalk walk = m.walks[i];
    size_t end = i + 1;
    while (end < n && m.walks[end] == walk) ++end;
    walk(m.items, i, end, m.holes);
    i = end;
  }
  --liveWalks;
  CompactLive();
}

// ---- delayed calls -----------------------------------------------------------------------------

void World::AddDelayedCall(Component& owner, size_t method, double delay) {
  delayedCalls.push_back({&owner, owner.gameObject().id(), method, true, worldClock.time() + delay});
}

// both are asked by the owner of the calls, which is alive to ask
void World::CancelDelayedCalls(const Component& owner, std::string_view method) {
  // Only the flag is cleared, as RunDelayed may be in the middle of the list; it drops the entry
  // at its end.
  for (DelayedCall& d : delayedCalls)
    if (d.owner == &owner && (method.empty() || owner.methods[d.method].name == method)) d.pending = false;
}

bool World::HasDelayedCall(const Component& owner, std::string_view method) const {
  for (const DelayedCall& d : delayedCalls)
    if (d.pending && d.owner == &owner && (method.empty() || owner.methods[d.method].name == method)) return true;
  return false;
}

void World::RunDelayed() {
  const double now = worldClock.time();
  const size_t n = delayedCalls.size();
  for (size_t i = 0; i < n; ++i) {
    DelayedCall& d = delayedCalls[i];
    if (!d.pending || now + kTimeTolerance < d.at) continue;
    // Cleared before the call, so the method sees itself as no longer pending and may schedule
    // itself again.
    d.pending = false;
    // The owner pointer may dangle by now, so the id is checked before it is followed.
    if (!ObjectSlots::IsLive(d.ownerId.slot, d.ownerId.generation)) continue;
    // a copy runs: the call may register methods, which moves the list it came from
    const std::function<void()> call = d.owner->methods[d.method].call;
    // d must not be used after this: the call may add delayed calls and move the list.
    call();
  }
  std::erase_if(delayedCalls, [](const DelayedCall& d) { return !d.pending; });

  const size_t m = delayedDestroys.size();
  for (size_t i = 0; i < m; ++i) {
    if (now + kTimeTolerance < delayedDestroys[i].at) continue;
    GameObject* target = delayedDestroys[i].target.Get();
    // Emptying the target marks the entry as done for the erase below. It happens before Destroy,
    // whose callbacks may grow this list.
    delayedDestroys[i].target.Reset();
    if (target) Destroy(*target);
  }
  std::erase_if(delayedDestroys, [](const DelayedDestroy& d) { return !d.target; });
}

}  // namespace engine
