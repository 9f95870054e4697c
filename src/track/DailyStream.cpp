/*
 * Seeds one random source from a day's text and counts the modules laid from it, so distance and
 * obstacle turns follow from counts, not from the runner.
 */
#include "track/DailyStream.h"

#include "track/CreatePlatforms.h"

uint64_t DailyStream::SeedOf(const std::string& date) {
  // FNV-1a over the day's text, apart from any world seed a player could be given
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : "daily " + date) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

void DailyStream::Begin(const std::string& date) {
  on = true;
  day = date;
  source.Seed(SeedOf(date));
  laid = 0;
  obstacleTurn = 0;
}

void DailyStream::End() {
  on = false;
  day.clear();
}

// The first 22 modules count as 0; with 25 laid the result is three module lengths.
int DailyStream::RunnerDistance() const {
  const int ahead = laid - kOpeningModules;
  return ahead > 0 ? static_cast<int>(static_cast<float>(ahead) * CreatePlatforms::kModuleLength) : 0;
}

bool DailyStream::NextObstacle() {
  // A held call answers false without moving the turn, which otherwise runs false, false, true.
  if (held) return false;
  const bool yes = obstacleTurn == 2;
  obstacleTurn = (obstacleTurn + 1) % 3;
  return yes;
}
