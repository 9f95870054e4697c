#include "track/CreatePlatforms.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "track/Block.h"
#include "track/PoolPlatforms.h"

namespace {

// Appends a number in decimal to a buffer that keeps its capacity, so laying does not allocate.
void AppendInt(std::string& out, int value) {
  char digits[12];
  int n = 0;
  unsigned rest = static_cast<unsigned>(value < 0 ? -value : value);
  do {
    digits[n++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest);
  if (value < 0) out.push_back('-');
  while (n) out.push_back(digits[--n]);
}

// "m_" + type + suffix
void ModuleName(std::string& out, int type, const char* suffix) {
  out.assign("m_");
  AppendInt(out, type);
  out.append(suffix);
}

// The draw of a straight, r from 0 to 99: the plain module up to this, the obstacle and block
// variants up to the next, a ladder above.
constexpr int kPlainUpTo = 85;
constexpr int kVariantUpTo = 90;

// The opening stretch: this many straights, with a curve laid before the straights at the two
// places after it, right and then left.
constexpr int kOpeningStraights = 20;
constexpr int kOpeningCurves[] = {8, 15};

}  // namespace

CreatePlatforms::CreatePlatforms() {
  nameBuffer.reserve(32);
  listPlatforms.reserve(256);  // the track ahead and behind the runner: laying does not grow it
}

engine::GameObject* CreatePlatforms::Take(const std::string& name) {
  if (platform.empty() || !platform.front()) return nullptr;
  dailyStream.Hold(true);
  engine::GameObject* taken = platform.front()->GetPooledObject(name);
  dailyStream.Hold(false);
  return taken;
}

void CreatePlatforms::Create() { Lay(false); }

void CreatePlatforms::Lay(bool plain) {
  engine::Random& random = TrackRandom(world());
  const int r = random.Range(0, 100);
  if (r <= kPlainUpTo) {
    ModuleName(nameBuffer, type, "_1");
  } else if (r <= kVariantUpTo) {
    ModuleName(nameBuffer, type, "_");
    AppendInt(nameBuffer, random.Range(2, typeMaxBlock + 1));
  } else {
    nameBuffer.assign(random.Range(1, 3) == 1 ? "ladder_1" : "ladder_2");
  }
  // drawn all the same: a plain straight takes the same draws of the generator as any other
  if (plain) ModuleName(nameBuffer, type, "_1");
  engine::GameObject* module = Take(nameBuffer);
  if (!module) {
    world().log().Info("Não existe = " + nameBuffer);
    return;
  }
  if (engine::GameObject* previous = currentModule.Get())
    module->transform().SetPosition(previous->GetChild(0).transform().position());
  module->transform().SetRotation(girar ? engine::Euler(0, 90, 0) : engine::Identity());
  listPlatforms.push_back(module);
  currentModule = module;
  ++laid;
  if (dailyStream.active()) dailyStream.Laid();
  module->SetActive(true);
}

void CreatePlatforms::CreateCurve() {
  ModuleName(nameBuffer, type, girar ? "_dir" : "_esq");
  engine::GameObject* curve = Take(nameBuffer);
  if (!curve) return;
  if (engine::GameObject* previous = currentModule.Get())
    curve->transform().SetPosition(previous->GetChild(0).transform().position());
  currentModule = curve;
  listPlatforms.push_back(curve);
  ++laid;
  if (dailyStream.active()) dailyStream.Laid();
  curve->SetActive(true);
}

void CreatePlatforms::CurrentPlatforms() {
  type = 1;
  for (int i = 0; i < kOpeningStraights; ++i) {
    if (i == kOpeningCurves[0] || i == kOpeningCurves[1]) {
      girar = !girar;
      CreateCurve();
    }
    Lay(i < openingPlainStraights);
  }
}

void CreatePlatforms::StarPlatforms() {
  girar = false;
  StartGeneration();
}

void CreatePlatforms::StartGeneration() {
  StopRoutine(chainRoutine);
  chainRoutine = StartRoutine(Generate());
}

engine::Routine CreatePlatforms::Generate() {
  // this routine may be run by another component, so it checks that the generator is still there
  const engine::Ref<CreatePlatforms> self(this);
  const uint64_t mine = ++chain;
  if (!dailyStream.active() || (runStraights <= 0 && !curveDue)) {
    engine::Random& random = TrackRandom(world());
    runStraights = random.Range(lengthMin, lengthMax);
    type = random.Range(1, TrackTypePlatform());
    curveDue = true;
  }
  while (Full()) {
    co_await engine::Seconds(speedTime);
    if (!self || chain != mine || GameManager::Instance().Stategame() == State::gameOver) co_return;
  }
  if (curveDue) {
    curveDue = false;
    girar = !girar;
    CreateCurve();
  }
  while (runStraights > 0) {
    co_await engine::Seconds(speedTime);
    if (!self || chain != mine) co_return;
    if (Full()) {
      if (GameManager::Instance().Stategame() == State::gameOver) co_return;
      continue;  // held: the straight comes one interval later
    }
    Create();
    --runStraights;
    if (GameManager::Instance().Stategame() == State::gameOver) co_return;
  }
  if (GameManager::Instance().Stategame() == State::playing) chainRoutine = StartRoutine(Generate());
}

void CreatePlatforms::RestartPlataform() {
  for (size_t i = 0; i < listPlatforms.size() && i < 2; ++i)
    if (Block* block = listPlatforms[i]->GetComponent<Block>()) block->DisableObjects();
  // the routine of the game over may still be waiting: it ends here, so the run goes on with one chain
  StartGeneration();
}

void CreatePlatforms::RemovePlatformList(engine::GameObject& platf) {
  auto it = std::find(listPlatforms.begin(), listPlatforms.end(), &platf);
  if (it != listPlatforms.end()) listPlatforms.erase(it);
}

void CreatePlatforms::LeaveBefore(const engine::GameObject& module) {
  if (std::find(listPlatforms.begin(), listPlatforms.end(), &module) == listPlatforms.end()) return;
  while (listPlatforms.front() != &module) {
    engine::GameObject* passed = listPlatforms.front();
    if (Block* block = passed->GetComponent<Block>()) block->LeaveTrack();
    else RemovePlatformList(*passed);
  }
}

void CreatePlatforms::RemoveAllPlatforms() {
  ++chain;
  StopAllRoutines();
  girar = false;
  runStraights = 0;
  curveDue = false;
  laid = 0;
  for (engine::GameObject* module : listPlatforms) module->SetActive(false);
  listPlatforms.clear();
}

void CreatePlatforms::BeginDaily(const std::string& date, engine::GameObject& start) {
  RemoveAllPlatforms();
  dailyStream.Begin(date);
  currentModule = &start;
  CurrentPlatforms();
}

engine::Random& CreatePlatforms::TrackRandom(engine::World& world) {
  if (HasInstance() && Instance().dailyStream.active()) return Instance().dailyStream.random();
  return world.random();
}

int32_t CreatePlatforms::TrackTypePlatform() const {
  if (!dailyStream.active()) return GameManager::Instance().TypePlatform();
  return GameManager::DifficultyAt(dailyStream.RunnerDistance()).typePlatform;
}

int32_t CreatePlatforms::TrackTypeObstacle() {
  if (HasInstance() && Instance().dailyStream.active())
    return GameManager::DifficultyAt(Instance().dailyStream.RunnerDistance()).typeObstacle;
  return GameManager::Instance().TypeObstacle();
}

bool CreatePlatforms::TrackObstacle() {
  if (HasInstance() && Instance().dailyStream.active()) return Instance().dailyStream.NextObstacle();
  return GameManager::Instance().GetObstacle();
}
