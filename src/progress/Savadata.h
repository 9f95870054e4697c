#pragma once
#include "game/Singleton.h"
#include "progress/DailyBest.h"

// The player's lasting totals and choices, read and written straight through the stored
// settings so that every reader sees a change at once and it survives a restart.
class Savadata : public Singleton<Savadata> {
 public:
  int GetScore();
  int GetDiamont();
  int GetHammer();
  int GetBook();
  int GetCup();
  int GetDistance();
  int GetAvatar();  // the owned kinds, one bit each
  int GetCurrentAvatar();
  int GetTutor();

  // the five totals add to what is stored
  void SetScore(int value);
  void SetDiamont(int value);
  void SetHammer(int value);
  void SetBook(int value);
  void SetCup(int value);
  // keeps the best: writes only a greater distance
  void SetDistance(int value);
  // adds the kind's bit; ownership only grows
  void SetAvatar(int avatar);
  void SetCurrentAvatar(int avatar);
  void SetTutor(int value);

  // The best distance of each day's run, read from the data folder on first use.
  DailyBest& Daily();

  // spend only what the balance covers; false changes nothing
  bool UseScore(int value);
  bool UseDiamont(int value);

  // Seeds the defaults of absent keys. It replaces the single-instance registration: the
  // store is the state, so a second Savadata does no harm.
  void Awake() override;

  // Writes the defaults of the keys that are absent, in their fixed order.
  static void SeedDefaults(engine::StoredSettings& settings);

 private:
  engine::StoredSettings& store();
  DailyBest daily;
  bool dailyLoaded = false;
  void Add(const char* key, int value);
  bool Spend(const char* key, int value);
};
