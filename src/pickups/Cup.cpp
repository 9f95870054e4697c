/*
 * Adds one cup to the game manager's count per touch, then one step to the chalice achievement.
 */
#include "pickups/Cup.h"

#include "game/GameManager.h"
#include "services/Achievements.h"

Cup::Cup() : Pickup({"Cup", "powerups", "ParticleCoin"}) {}

void Cup::Credit() { GameManager::Instance().AddCup(1); }

void Cup::Achieve() { Achievements::Instance().IncrementAchievements(GameServiceIds::achievement_chalice, 1); }
