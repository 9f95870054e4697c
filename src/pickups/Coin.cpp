/*
 * Adds one point per touch and keeps the base's empty achievement step.
 */
#include "pickups/Coin.h"

#include "game/GameManager.h"

Coin::Coin() : Pickup({"Coin", "coin", "ParticleCoin"}) {}

void Coin::Credit() { GameManager::Instance().addScore(1); }
