/*
 * Adds one hammer to the game manager's count per touch, then moves the hammer achievement on by
 * one.
 */
#include "pickups/Hammer.h"

#include "game/GameManager.h"
#include "services/Achievements.h"

Hammer::Hammer() : Pickup({"Hammer", "powerups", "ParticleCoin"}) {}

void Hammer::Credit() { GameManager::Instance().AddHammer(1); }

void Hammer::Achieve() { Achievements::Instance().IncrementAchievements(GameServiceIds::achievement_hammer, 1); }
