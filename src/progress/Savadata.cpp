/*
 * Keeps the player's totals and choices as named integers in the world's settings store, with no
 * copy held here, so each getter reads afresh. Totals change through Add and Spend, distance and
 * avatar merge the new value with the stored one, and the current avatar and tutor values simply
 * overwrite it. The daily best stands apart: it is loaded from the data folder and kept in a
 * member.
 */
#include "progress/Savadata.h"

#include "engine/core/Saturating.h"

namespace {

struct Default {
  const char* key;
  int value;
};
// in the order the keys are first written
constexpr Default kDefaults[] = {
    {"score", 50}, {"diamont", 20}, {"hammer", 0},        {"book", 0}, {"cup", 0},
    {"distance", 0}, {"avatar", 1}, {"currentAvatar", 0}, {"tutor", 0},
};

}  // namespace

void Savadata::SeedDefaults(engine::StoredSettings& settings) {
  // A key already stored is left alone even at 0, so a score spent down to nothing is not refilled
  // to 50.
  for (const Default& d : kDefaults)
    if (!settings.HasKey(d.key)) settings.SetInt(d.key, d.value);
}

void Savadata::Awake() { SeedDefaults(store()); }

engine::StoredSettings& Savadata::store() { return world().settings(); }

DailyBest& Savadata::Daily() {
  if (!dailyLoaded) {
    // Raised whatever the load's outcome, so one instance loads at most once.
    dailyLoaded = true;
    daily.Load(world().dataDir(), world().log());
  }
  return daily;
}

// totals hold at the 32-bit limit rather than wrap round to a negative balance
void Savadata::Add(const char* key, int value) {
  store().SetInt(key, engine::SaturatingAdd(store().GetInt(key), value));
}

bool Savadata::Spend(const char* key, int value) {
  const int balance = store().GetInt(key);
  // spending a negative amount would be a gift, and spending the lowest int wraps the balance
  if (value < 0 || balance < value) return false;
  // Here 0 <= value <= balance, so the result cannot go below zero: 50 less 50 stores 0, while
  // asking for 51 has already returned false.
  store().SetInt(key, balance - value);
  return true;
}

int Savadata::GetScore() { return store().GetInt("score"); }
int Savadata::GetDiamont() { return store().GetInt("diamont"); }
int Savadata::GetHammer() { return store().GetInt("hammer"); }
int Savadata::GetBook() { return store().GetInt("book"); }
int Savadata::GetCup() { return store().GetInt("cup"); }
int Savadata::GetDistance() { return store().GetInt("distance"); }
int Savadata::GetAvatar() { return store().GetInt("avatar"); }
int Savadata::GetCurrentAvatar() { return store().GetInt("currentAvatar"); }
int Savadata::GetTutor() { return store().GetInt("tutor"); }

void Savadata::SetScore(int value) { Add("score", value); }
void Savadata::SetDiamont(int value) { Add("diamont", value); }
void Savadata::SetHammer(int value) { Add("hammer", value); }
void Savadata::SetBook(int value) { Add("book", value); }
void Savadata::SetCup(int value) { Add("cup", value); }

void Savadata::SetDistance(int value) {
  if (GetDistance() < value) store().SetInt("distance", value);
}

// The argument is a bit mask, not an index: 1 | 4 stores 5, and adding 4 again still leaves 5.
void Savadata::SetAvatar(int avatar) { store().SetInt("avatar", GetAvatar() | avatar); }
void Savadata::SetCurrentAvatar(int avatar) { store().SetInt("currentAvatar", avatar); }
void Savadata::SetTutor(int value) { store().SetInt("tutor", value); }

bool Savadata::UseScore(int value) { return Spend("score", value); }
bool Savadata::UseDiamont(int value) { return Spend("diamont", value); }
