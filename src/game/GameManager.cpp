#include "game/GameManager.h"

#include <string>

#include "audio/AudioManager.h"
#include "camera/CamManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/World.h"
#include "progress/Savadata.h"
#include "runner/Character.h"
#include "services/Achievements.h"
#include "services/AdsManager.h"
#include "track/CreatePlatforms.h"
#include "ui/GUIMannager.h"

namespace {

void Shot(std::string_view name) {
  if (AudioManager* audio = AudioManager::main.Get()) audio->Shot(name);
}

// Null in gives null out, so a caller tests one pointer for both a missing avatar and a copy
// without a Character.
Character* CharacterOf(engine::GameObject* object) {
  return object ? object->GetComponent<Character>() : nullptr;
}

}  // namespace

GameManager::GameManager() {
  // These strings must match the ones passed to Invoke further down, which names a step by text
  // and not by function.
  RegisterMethod("InitializeGame", [this] { InitializeGame(); });
  RegisterMethod("SpawnBoss", [this] { SpawnBoss(); });
  RegisterMethod("ShowVideoInterstical", [this] { ShowVideoInterstical(); });
}

CollectionEvent::ListenerId GameManager::AddCollectionScore(CollectionScore listener) {
  return OnCollectionScore.Add(std::move(listener));
}
void GameManager::RemoveCollectionScore(CollectionEvent::ListenerId id) { OnCollectionScore.Remove(id); }
CollectionEvent::ListenerId GameManager::AddCollectionDistance(CollectionDistance listener) {
  return OnCollectionDistance.Add(std::move(listener));
}
void GameManager::RemoveCollectionDistance(CollectionEvent::ListenerId id) { OnCollectionDistance.Remove(id); }

// ---- lifecycle ----

void GameManager::Start() {
  contGameOver = 0;
  stategame = State::menu;
  // Has to come before the next line, which copies the default into both speeds; a 0 left here
  // would start the run standing still.
  if (speedDefault == 0) speedDefault = 7;
  currentSpeedCharacter = speedCharacter = speedDefault;
  Invoke("InitializeGame", 1);
}

// Runs after Start's delay and again, directly, at the end of Restart. It leaves
// currentSpeedCharacter alone: both callers set it to speedDefault first, because Dungeon hands it
// to the generator.
void GameManager::InitializeGame() {
  book = 0;
  cup = 0;
  typePlatform = 1;
  typeObstacle = 2;
  nextObstacle = 0;
  speedCharacter = speedDefault;
  scores = 0;
  distance = 0;
  diamont = 0;
  hammer = 0;
  // The snapshots must return to zero together with the counters. If credited kept 250 coins from
  // the last run, a new run of 40 would bank 40 - 250 = -210.
  credited = {};
  missionCounted = {};
  Dungeon();
  // Read before SpawnPlayer, which switches on the copy at this index.
  currentAvatar = Savadata::Instance().GetCurrentAvatar();
  SpawnPlayer();
}

// The anchors are taken by child position, so reordering the template's children would swap the
// player, boss and track points. Without a template the camera and the generator are not touched.
void GameManager::Dungeon() {
  if (!templates.obDungeon) return;
  engine::GameObject& copy = world().Instantiate(*templates.obDungeon, localSpawnScene, engine::Identity());
  dungeon = copy;
  localSpawnPlayer = copy.GetChild(0);
  localSpawnBoss = copy.GetChild(1);
  localSpawnPlatform = copy.GetChild(2);
  CamManager::Instance().FollowStart(localSpawnPlayer->transform());
  CreatePlatforms& generator = CreatePlatforms::Instance();
  generator.CurrentModule(localSpawnPlatform.Get());
  generator.SpeedTime(currentSpeedCharacter);
  // Comes last, once the generator has this run's anchor and speed.
  generator.CurrentPlatforms();
}

// Appends to the avatar list without clearing it, so the list must be empty on entry; Restart sees
// to that. The copies are all made at the manager's own position and switched off, then the chosen
// one is switched on.
void GameManager::SpawnPlayer() {
  const engine::Vec3 here = transform().position();
  for (const Avatar& entry : characteres.avatars) {
    if (!entry.templateObject) {
      avatar.emplace_back();  // keeps the copies in step with the list
      continue;
    }
    engine::GameObject& copy = world().Instantiate(*entry.templateObject, here, engine::Identity());
    avatar.emplace_back(copy);
    copy.SetActive(false);
  }
  if (engine::GameObject* chosen = CurrentAvatarObject()) chosen->SetActive(true);
  SelectCharacter();
}

// Null for an index out of range, for the empty slot of an entry without a template and for a copy
// since destroyed, so callers test the result at each use. The index loaded from the save gets its
// range check here.
engine::GameObject* GameManager::CurrentAvatarObject() const {
  if (currentAvatar < 0 || currentAvatar >= static_cast<int32_t>(avatar.size())) return nullptr;
  return avatar[static_cast<size_t>(currentAvatar)].Get();
}

void GameManager::GameState(State value) {
  stategame = value;
  if (value != State::gameOver) return;
  CamManager::Instance().StopFallow();
  GUIMannager::Instance().PainelGameOver();
  Savadata& save = Savadata::Instance();
  // a run's counters go on through its continues: each game over adds what is new since the last
  save.SetScore(scores - credited.scores);
  save.SetDiamont(diamont - credited.diamont);
  save.SetHammer(hammer - credited.hammer);
  save.SetBook(book - credited.book);
  save.SetCup(cup - credited.cup);
  credited = {scores, diamont, hammer, book, cup};
  newBest = save.GetDistance() < distance;
  if (newBest) {
    save.SetDistance(distance);
    Achievements::Instance().SaveRanking();
    Achievement();
  }
  // the day's run also has a best of its own, on a board of its own
  const DailyStream& day = CreatePlatforms::Instance().daily();
  if (day.active() && save.Daily().Record(day.date(), distance)) Achievements::Instance().SaveDailyRanking(distance);
  contGameOver += 1;
  if (contGameOver >= 2) {
    contGameOver = 0;
    Invoke("ShowVideoInterstical", 1);
  }
}

// An interstitial scheduled by the game over that a continue or restart now leaves would open
// over the new run: it waits for the next game over instead.
void GameManager::PutOffInterstitial() {
  if (!IsInvoking("ShowVideoInterstical")) return;
  CancelInvoke("ShowVideoInterstical");
  contGameOver = 1;
}

void GameManager::ContinueGame() {
  PutOffInterstitial();
  paused = false;
  engine::GameObject* dead = CurrentAvatarObject();
  currentSpeedCharacter = speedCharacter;
  SetGeneratorSpeed(currentSpeedCharacter);
  CreatePlatforms& generator = CreatePlatforms::Instance();
  const auto& modules = generator.ListPlatforms();
  const bool placeable = currentAvatar >= 0 && currentAvatar < static_cast<int32_t>(characteres.avatars.size()) &&
                         characteres.avatars[static_cast<size_t>(currentAvatar)].templateObject &&
                         modules.size() >= 2 && modules[1]->childCount() >= 2;
  // The new copy is placed, faces along the track and becomes the runner in play while the dead
  // one still stands. The modules take the dead copy's going for no runner's leaving, so none
  // of them leaves the track for it, and the one the new copy stands on stays whole under it.
  engine::GameObject* revivalModule = nullptr;
  if (placeable) {
    revivalModule = modules[1];
    const engine::Template& t = *characteres.avatars[static_cast<size_t>(currentAvatar)].templateObject;
    const engine::Vec3 revival = revivalModule->GetChild(1).transform().position();
    engine::GameObject& copy = world().Instantiate(t, revival, engine::Identity());
    if (Character* runner = copy.GetComponent<Character>()) runner->RestartPlay();
    avatar[static_cast<size_t>(currentAvatar)] = copy;
  }
  if (dead) world().Destroy(*dead);
  // what lies behind the revival point (the module of a fall the dead copy had already left,
  // say) is never left by the revived runner: it goes now
  if (revivalModule) generator.LeaveBefore(*revivalModule);
  stategame = State::playing;
  if (engine::GameObject* revived = CurrentAvatarObject()) CamManager::Instance().FollowPlayer(*revived);
  generator.RestartPlataform();
  GUIMannager::Instance().UpdateContinue();
  Shot("stingContinue");
  PlayRunMusic();
}

void GameManager::Restart() {
  PutOffInterstitial();
  if (engine::GameObject* old = dungeon.Get()) world().Destroy(*old);
  GUIMannager::Instance().PainelLoadind();
  currentSpeedCharacter = speedDefault;
  paused = false;
  for (auto& copy : avatar)
    if (engine::GameObject* object = copy.Get()) world().Destroy(*object);
  avatar.clear();
  // the next run is a play's until the daily run is chosen again
  CreatePlatforms::Instance().EndDaily();
  CreatePlatforms::Instance().RemoveAllPlatforms();
  InitializeGame();
}

void GameManager::IsPauded() {
  paused = !paused;
  if (paused) {
    currentSpeedCharacter = 0;
    SetGeneratorSpeed(0);
  } else {
    // A boost under way before the pause is not brought back: with a base of 7.25 and a boost of
    // 3, the current speed goes from 10.25 to 0 and then to 7.25.
    currentSpeedCharacter = speedCharacter;
    SetGeneratorSpeed(currentSpeedCharacter);
    // a host may pause in the menu or at a game over too (on losing focus): no track is laid there
    if (stategame == State::playing) CreatePlatforms::Instance().StartGeneration();
  }
  // Shared by both branches: the runner is given 0 on a pause and the base speed on a resume.
  StartAddSpeed(currentSpeedCharacter);
}

void GameManager::PlayerScare() {
  if (Character* runner = CharacterOf(CurrentAvatarObject())) runner->AnimScare();
}

// Destroys nothing itself: it fires the dungeon's "out" trigger, and the copy stays until Restart
// removes it.
void GameManager::DungeonDestroy() {
  engine::GameObject* copy = dungeon.Get();
  if (!copy) return;
  if (auto* anim = copy->GetComponentInChildren<engine::Animator>(true)) anim->SetTrigger("out");
}

// Runs some time after OnPlayerGame schedules it, so the spawn point is looked up afresh and may
// be gone by then.
void GameManager::SpawnBoss() {
  engine::GameObject* spawn = localSpawnBoss.Get();
  if (!characteres.boss || !spawn) return;
  engine::GameObject& boss =
      world().Instantiate(*characteres.boss, spawn->transform().position(), spawn->transform().rotation());
  if (auto* intro = boss.GetComponent<engine::TimelinePlayer>()) intro->Play();
}

void GameManager::ShowVideoInterstical() {
  AdsManager::ShowStandardAd();
}

// ---- counters and rewards ----

void GameManager::addScore(int score) {
  scores = engine::SaturatingAdd(scores, score);
  // The reward depends on the exact total: 99 plus 1 makes 100 and earns it, 99 plus 2 makes 101
  // and does not. The unlocks below match exact totals in the same way.
  if (scores % 100 == 0) {
    AddDiamont(1);
    Shot("diamont");
    GUIMannager::Instance().ShowDiamont();
  }
  // Listeners get the run's new total, not the coins just added.
  OnCollectionScore.Raise(scores);
  const char* unlock = nullptr;
  switch (scores) {
    case 100: unlock = GameServiceIds::achievement_coins_100; break;
    case 300: unlock = GameServiceIds::achievement_coins_300; break;
    case 600: unlock = GameServiceIds::achievement_coins_600; break;
    case 800: unlock = GameServiceIds::achievement_coins_800; break;
    case 1000: unlock = GameServiceIds::achievement_coins_1000; break;
    default: break;
  }
  if (unlock) Achievements::Instance().UnlockAchievements(unlock);
}

void GameManager::AddDiamont(int value) {
  diamont = engine::SaturatingAdd(diamont, value);
  GUIMannager::Instance().ShowDiamont();
}

void GameManager::AddHammer(int value) {
  hammer = engine::SaturatingAdd(hammer, value);
  GUIMannager::Instance().ShowHammer();
}

void GameManager::AddBook(int value) {
  book = engine::SaturatingAdd(book, value);
  GUIMannager::Instance().ShowBook();
}

void GameManager::AddCup(int value) {
  cup = engine::SaturatingAdd(cup, value);
  GUIMannager::Instance().ShowCup();
}

int GameManager::GetScore() { return Savadata::Instance().GetScore(); }

namespace {

// The distance ladder: at each distance the module types and obstacle variants it opens
// (0 leaves them) and the raise of the base speed.
struct LadderStep {
  int distance;
  int typePlatform;
  int typeObstacle;
  float speed;
};
constexpr LadderStep kLadder[] = {
    {200, 2, 3, 0.25f}, {300, 3, 4, 0.25f}, {400, 4, 5, 0.25f}, {500, 5, 6, 0.25f}, {600, 6, 8, 0.25f},
    {700, 0, 10, 0.25f}, {800, 0, 0, 0.25f}, {900, 0, 0, 0.25f}, {1500, 0, 0, 0.3f},
};

}  // namespace

void GameManager::addDistance(int metros) {
  distance = metros;
  OnCollectionDistance.Raise(metros);
  for (const LadderStep& step : kLadder) {
    if (step.distance != distance) continue;
    if (step.typePlatform) typePlatform = step.typePlatform;
    if (step.typeObstacle) typeObstacle = step.typeObstacle;
    AddSpeedCharacter(step.speed);
    return;
  }
}

GameManager::Difficulty GameManager::DifficultyAt(int32_t reached) {
  Difficulty at;
  for (const LadderStep& step : kLadder) {
    if (step.distance > reached) break;
    if (step.typePlatform) at.typePlatform = step.typePlatform;
    if (step.typeObstacle) at.typeObstacle = step.typeObstacle;
  }
  return at;
}

// Answers false, false, true and then repeats; a new run starts the cycle over. Each call moves
// the cycle on, so it cannot serve as a harmless query.
bool GameManager::GetObstacle() {
  const bool yes = nextObstacle == 2;
  nextObstacle = (nextObstacle + 1) % 3;
  return yes;
}

// Tested from the longest tier down, so one call unlocks a single tier: 2500 unlocks the 2000 one
// and sends nothing for those below it.
void GameManager::Achievement() {
  const char* id = nullptr;
  if (distance >= 3000) id = GameServiceIds::achievement_running_3000m;
  else if (distance >= 2000) id = GameServiceIds::achievement_running_2000m;
  else if (distance >= 1000) id = GameServiceIds::achievement_running_1000m;
  else if (distance >= 500) id = GameServiceIds::achievement_running_500m;
  else if (distance >= 200) id = GameServiceIds::achievement_running_200m;
  else if (distance >= 100) id = GameServiceIds::achievement_running_100m;
  if (id) Achievements::Instance().UnlockAchievements(id);
}

// ---- speed ----

void GameManager::StartAddSpeed(float speed) {
  // run by this component, so that the change keeps its time even if the avatar goes away.
  // One change at a time: the newest is what the runner goes to. An older one left running
  // (a boost's, under a pause) would end later by snapping the runner to its own speed.
  StopRoutine(speedChange);
  speedChange = 0;
  if (Character* runner = CharacterOf(CurrentAvatarObject())) speedChange = StartRoutine(runner->AddSpeed(speed));
}

void GameManager::SetGeneratorSpeed(float speed) { CreatePlatforms::Instance().SpeedTime(speed); }

void GameManager::AddSpeedCharacter(float speed) {
  // Raised before the pause test, so that a step reached while paused still counts after the
  // resume.
  speedCharacter += speed;
  if (paused) return;  // the resume runs at the raised base speed
  StartAddSpeed(speedCharacter);
  SetGeneratorSpeed(speedCharacter);
}

void GameManager::SetSpeedCharacter(float speed) {
  // a paused runner stays put: a hit during the pause boosts nothing
  if (paused) return;
  GUIMannager& gui = GUIMannager::Instance();
  // The visible bar doubles as the flag for a boost, which keeps hits from stacking: a base of 7
  // with a boost of 3 stays at 10, not 13.
  if (engine::GameObject* bar = gui.pl_barSpeed.Get(); bar && bar->activeSelf()) {
    gui.ShowBarSpeed();  // a boost is on: only its countdown starts again
    return;
  }
  // Takes the sum because the field itself is raised further down; raising it first would count
  // the boost twice here.
  StartAddSpeed(currentSpeedCharacter + speed);
  if (Character* runner = CharacterOf(CurrentAvatarObject()))
    if (engine::GameObject* trail = runner->Trail()) trail->SetActive(true);
  gui.ShowBarSpeed();
  currentSpeedCharacter += speed;
  SetGeneratorSpeed(currentSpeedCharacter);
}

void GameManager::DecreaseSpeed() {
  // a boost that ends during a pause leaves the runner still; the resume gives the base speed
  if (!paused) {
    // Returns to the base instead of subtracting the boost, so ladder raises survive it: 7 boosted
    // to 10, with the base lifted to 7.25 meanwhile, ends at 7.25.
    currentSpeedCharacter = speedCharacter;
    StartAddSpeed(currentSpeedCharacter);
  }
  // Outside the pause test, so the trail goes off even when the boost ends during a pause.
  if (Character* runner = CharacterOf(CurrentAvatarObject()))
    if (engine::GameObject* trail = runner->Trail()) trail->SetActive(false);
}

void GameManager::ShildPlayer(bool value) {
  if (Character* runner = CharacterOf(CurrentAvatarObject())) runner->IsCollision(value);
}

// ---- avatar menu ----

void GameManager::SelectCharacter() {
  if (currentAvatar < 0 || currentAvatar >= static_cast<int32_t>(characteres.avatars.size())) return;
  const Avatar& entry = characteres.avatars[static_cast<size_t>(currentAvatar)];
  // Each kind is one bit of the stored number: 5 holds Knight (1) and Barbarian (4), so Archer
  // gives 5 & 2 = 0 and is shown as not owned.
  const bool owned = (Savadata::Instance().GetAvatar() & static_cast<int>(entry.type)) != 0;
  GUIMannager::Instance().InfoAvatar(TypeCharacterName(entry.type), entry.valuer, !owned);
}

void GameManager::OnNext() {
  Shot("buttonPress");
  if (avatar.empty()) return;
  // The old copy is switched off before the index moves, since CurrentAvatarObject follows the
  // index. With three copies, index 2 becomes 3 and wraps to 0. The slot of an entry without a
  // template is still a stop, with no copy to show.
  if (engine::GameObject* shown = CurrentAvatarObject()) shown->SetActive(false);
  currentAvatar += 1;
  if (currentAvatar >= static_cast<int32_t>(avatar.size())) currentAvatar = 0;
  if (engine::GameObject* shown = CurrentAvatarObject()) shown->SetActive(true);
  SelectCharacter();
}

void GameManager::OnPrevious() {
  Shot("buttonPress");
  if (avatar.empty()) return;
  if (engine::GameObject* shown = CurrentAvatarObject()) shown->SetActive(false);
  currentAvatar -= 1;
  // With three copies, 0 becomes -1 and wraps to 2. The empty test above is needed because a size
  // of 0 would leave the index at -1.
  if (currentAvatar < 0) currentAvatar = static_cast<int32_t>(avatar.size()) - 1;
  if (engine::GameObject* shown = CurrentAvatarObject()) shown->SetActive(true);
  SelectCharacter();
}

void GameManager::OnPushAvatar() {
  if (currentAvatar < 0 || currentAvatar >= static_cast<int32_t>(characteres.avatars.size())) return;
  const Avatar& entry = characteres.avatars[static_cast<size_t>(currentAvatar)];
  Savadata& save = Savadata::Instance();
  // A false result ends the purchase here, before an avatar or a choice is stored.
  if (!save.UseScore(entry.valuer)) return;
  Shot("Purchase");
  save.SetAvatar(static_cast<int>(entry.type));
  save.SetCurrentAvatar(currentAvatar);
  // Reads the ownership again, so it must come after SetAvatar.
  SelectCharacter();
  GUIMannager::Instance().UpdateTexScore();
}

void GameManager::OnPlayerGame() {
  Shot("play");
  Savadata& save = Savadata::Instance();
  // While the stored flag is 0, a press shows the tutorial and returns without starting the run;
  // the flag is then 1, so the next press gets past this.
  if (save.GetTutor() == 0) {
    if (engine::GameObject* tutor = GUIMannager::Instance().pl_tutor.Get()) tutor->SetActive(true);
    save.SetTutor(1);
    return;
  }
  save.SetCurrentAvatar(currentAvatar);
  CamManager& cameras = CamManager::Instance();
  if (engine::GameObject* chosen = CurrentAvatarObject()) cameras.FollowPlayer(*chosen);
  // The camera is given the boss's spawn point now, because the boss itself does not exist until
  // the scheduled SpawnBoss runs.
  if (engine::GameObject* spawn = localSpawnBoss.Get()) cameras.FollowBoss(spawn->transform());
  Invoke("SpawnBoss", 1);
  PlayRunMusic();
}

void GameManager::OnDailyGame() {
  if (Savadata::Instance().GetTutor() != 0) {
    if (engine::GameObject* start = localSpawnPlatform.Get()) CreatePlatforms::Instance().BeginDaily(world().date(), *start);
  }
  OnPlayerGame();
}

// Called for a fresh start and for a continue, so the music may change within one run.
void GameManager::PlayRunMusic() {
  const int n = world().random().Range(1, 4);
  if (AudioManager* audio = AudioManager::main.Get()) audio->PlayMusic("playing_" + std::to_string(n));
}
