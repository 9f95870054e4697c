#include "services/Achievements.h"

void Achievements::UnlockAchievements(std::string_view id) { unlockRequests.emplace_back(id); }

void Achievements::IncrementAchievements(std::string_view id, int steps) {
  incrementRequests.emplace_back(std::string(id), steps);
}

void Achievements::SaveRanking() { ++rankingRequests; }
