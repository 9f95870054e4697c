/*
 * Adds one book to the game manager's count per touch, then one step to the book achievement.
 */
#include "pickups/Book.h"

#include "game/GameManager.h"
#include "services/Achievements.h"

Book::Book() : Pickup({"Book", "powerups", "ParticleCoin"}) {}

void Book::Credit() { GameManager::Instance().AddBook(1); }

void Book::Achieve() { Achievements::Instance().IncrementAchievements(GameServiceIds::achievement_book, 1); }
