/*
 * Adds one diamond through the game manager per touch, then moves the diamond achievement on by
 * one step.
 */
#include "pickups/Diamont.h"

#include "game/GameManager.h"
#include "services/Achievements.h"

Diamont::Diamont() : Pickup({"Diamont", "diamont", "PartivleDiamont"}) {}

void Diamont::Credit() { GameManager::Instance().AddDiamont(1); }

void Diamont::Achieve() { Achievements::Instance().IncrementAchievements(GameServiceIds::achievement_diamont, 1); }
