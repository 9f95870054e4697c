#include "services/Achievements.h"

void Achievements::UnlockAchievements(std::string_view id) { unlockRequests.emplace_back(id); }

void Achievements::SaveRanking() { ++rankingRequests; }
