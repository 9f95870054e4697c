/*
 * Shows the shield bar, then calls ShildPlayer(false); no achievement step follows.
 */
#include "pickups/Shield.h"

#include "game/GameManager.h"
#include "ui/GUIMannager.h"

Shield::Shield() : Pickup({"Shield", "shield", "PowerUps"}) {}

void Shield::Credit() {
  GUIMannager::Instance().ShowBarShiel();
  GameManager::Instance().ShildPlayer(false);
}
