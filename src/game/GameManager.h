#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/CharactersAsset.h"
#include "game/CollectionEvent.h"
#include "game/ObjectsAsset.h"
#include "game/Singleton.h"
#include "game/State.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Listeners of the run's coin count and whole distance.
using CollectionScore = std::function<void(int32_t)>;
using CollectionDistance = std::function<void(int32_t)>;

// The run's manager: the game state, the dungeon and the avatar copies, the lifecycle from the
// menu through the run to game over, continue and restart; the run's counters, the speed model
// and the rewards; and the avatar menu.
class GameManager : public Singleton<GameManager> {
 public:
  GameManager();

  // class-wide events; the HUD's live counters listen while they exist
  static inline CollectionEvent OnCollectionScore;
  static inline CollectionEvent OnCollectionDistance;
  static CollectionEvent::ListenerId AddCollectionScore(CollectionScore listener);
  static void RemoveCollectionScore(CollectionEvent::ListenerId id);
  static CollectionEvent::ListenerId AddCollectionDistance(CollectionDistance listener);
  static void RemoveCollectionDistance(CollectionEvent::ListenerId id);

  // designer-set
  CharactersAsset characteres;
  ObjectsAsset templates;
  engine::Vec3 localSpawnScene{0};

  // children 0, 1 and 2 of the dungeon copy
  engine::Ref<engine::GameObject> localSpawnPlayer;
  engine::Ref<engine::GameObject> localSpawnBoss;
  engine::Ref<engine::GameObject> localSpawnPlatform;
  std::vector<engine::Ref<engine::GameObject>> avatar;  // one copy per avatar, in the asset's order
  int32_t currentAvatar = 0;
  State stategame = State::menu;
  engine::Ref<engine::GameObject> dungeon;

  // the run's counters
  int32_t scores = 0;
  int32_t distance = 0;
  int32_t diamont = 0;
  int32_t hammer = 0;
  int32_t book = 0;
  int32_t cup = 0;
  // What this run's game overs have given the missions so far (the game-over panel gives them
  // the run's counters): a continued run gives only what it has gathered since.
  struct MissionCounted {
    int32_t distance = 0, book = 0, hammer = 0, cup = 0;
  } missionCounted;
  int32_t contGameOver = 0;  // game overs since the last interstitial was scheduled
  int32_t typePlatform = 1;
  int32_t typeObstacle = 2;
  int32_t nextObstacle = 0;

  // speed model
  float speedDefault = 0;  // designer-set; 0 stands for 7
  float currentSpeedCharacter = 0;
  float speedCharacter = 0;

  State Stategame() const { return stategame; }
  void Stategame(State value) { stategame = value; }
  int32_t Distance() const { return distance; }
  int32_t Scores() const { return scores; }
  int32_t Diamont() const { return diamont; }
  // The run's diamonds that no game over has added to the stored total yet.
  int32_t DiamontUnstored() const { return diamont - credited.diamont; }
  int32_t TypePlatform() const { return typePlatform; }
  void TypePlatform(int32_t value) { typePlatform = value; }
  int32_t TypeObstacle() const { return typeObstacle; }
  void TypeObstacle(int32_t value) { typeObstacle = value; }
  int32_t Hammer() const { return hammer; }
  void Hammer(int32_t value) { hammer = value; }
  int32_t Book() const { return book; }
  void Book(int32_t value) { book = value; }
  int32_t Cup() const { return cup; }
  void Cup(int32_t value) { cup = value; }

  // lifecycle
  void InitializeGame();
  void GameState(State stategame);
  void ContinueGame();
  void Restart();
  void IsPauded();  // a toggle: pause, then resume
  // Whether the run is paused (between the two calls of IsPauded); the hosts and the panels read it.
  bool isPaused() const { return paused; }
  // Whether the last game over beat the stored best distance (the game-over panel celebrates it).
  bool NewBest() const { return newBest; }
  void PlayerScare();
  void DungeonDestroy();

  // counters and rewards
  void addScore(int score);
  void AddDiamont(int value);
  void AddHammer(int value);
  void AddBook(int value);
  void AddCup(int value);
  int GetScore();  // the stored coin total, not this run's coins
  void addDistance(int metros);
  bool GetObstacle();
  // The module types and obstacle variants the distance ladder has opened by this distance.
  struct Difficulty {
    int32_t typePlatform = 1;
    int32_t typeObstacle = 2;
  };
  static Difficulty DifficultyAt(int32_t distance);
  void Achievement();

  // speed
  float GetSpeedCharacter() const { return currentSpeedCharacter; }
  void SetSpeedCharacter(float speed);  // the timed boost of a projectile hit
  void AddSpeedCharacter(float speed);  // the distance ladder's raise of the base speed
  void DecreaseSpeed();                 // the boost's end
  void ShildPlayer(bool value);         // false turns the shield on

  // avatar menu
  void OnNext();
  void OnPrevious();
  void OnPushAvatar();
  void OnPlayerGame();
  // The menu's daily run: the day's track laid afresh from its own random source, then the run
  // starts as a play does. The very first press shows the tutorial, as play does.
  void OnDailyGame();

  void Start() override;

  // The runner in play (the chosen avatar's copy), or none.
  engine::GameObject* CurrentAvatarObject() const;

 private:
  void Dungeon();
  void SpawnPlayer();
  void SpawnBoss();
  void ShowVideoInterstical();
  void PutOffInterstitial();
  void SelectCharacter();

  bool newBest = false;
  bool paused = false;  // kept apart from the speed, which a boost may change during a pause
  engine::RoutineId speedChange = 0;  // the runner's speed change under way
  // What this run's game overs have added to the stored totals so far: a continued run adds
  // only what it has gathered since.
  struct Credited {
    int32_t scores = 0, diamont = 0, hammer = 0, book = 0, cup = 0;
  } credited;

  void StartAddSpeed(float speed);
  void SetGeneratorSpeed(float speed);
  void PlayRunMusic();
};
