#include "content/ServicesContent.h"

#include "content/SceneParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/LocalGamesService.h"
#include "engine/services/PlatformServices.h"
#include "services/Achievements.h"
#include "services/AdsManager.h"
#include "services/RateManager.h"

namespace content {

namespace {

using Info = engine::LocalGamesService::AchievementInfo;

// The game's account at the games service: what each achievement is called and shows, and
// how many steps the incremental ones take.
const Info kAchievements[] = {
    {GameServiceIds::achievement_coins_100, "Pocket Change", "Collect 100 coins in a single run.", "coin", 0},
    {GameServiceIds::achievement_coins_300, "Heavy Purse", "Collect 300 coins in a single run.", "coin", 0},
    {GameServiceIds::achievement_coins_600, "Treasure Hunter", "Collect 600 coins in a single run.", "coin", 0},
    {GameServiceIds::achievement_coins_800, "Vault Raider", "Collect 800 coins in a single run.", "coin", 0},
    {GameServiceIds::achievement_coins_1000, "Hoard of Brimvault", "Collect 1000 coins in a single run.", "coin", 0},
    {GameServiceIds::achievement_running_100m, "First Descent", "Set a best distance of 100 m.", "podium", 0},
    {GameServiceIds::achievement_running_200m, "Into the Dark", "Set a best distance of 200 m.", "podium", 0},
    {GameServiceIds::achievement_running_500m, "Deep Delver", "Set a best distance of 500 m.", "podium", 0},
    {GameServiceIds::achievement_running_1000m, "A Mile Below", "Set a best distance of 1000 m.", "podium", 0},
    {GameServiceIds::achievement_running_2000m, "Abyss Walker", "Set a best distance of 2000 m.", "podium", 0},
    {GameServiceIds::achievement_running_3000m, "Legend of the Vault", "Set a best distance of 3000 m.", "trophy", 0},
    {GameServiceIds::achievement_diamont, "Diamond Collector", "Pick up 100 diamonds.", "diamond", 100},
    {GameServiceIds::achievement_hammer, "Smith's Haul", "Pick up 50 hammers.", "hammer", 50},
    {GameServiceIds::achievement_book, "Scholar of the Deep", "Pick up 50 books.", "book", 50},
    {GameServiceIds::achievement_chalice, "Keeper of Chalices", "Pick up 50 cups.", "cup", 50},
};

}  // namespace

void DefineGamesAccount(engine::LocalGamesService& games) {
  for (const Info& a : kAchievements) games.DefineAchievement(a);
  games.DefineLeaderboard({GameServiceIds::leaderboard_distance_leaderboard, "Best distance", "m"});
}

void AddServicesContent(engine::World& world) {
  if (engine::LocalGamesService* games = world.Get<engine::PlatformServices>().localGames()) DefineGamesAccount(*games);
  world.CreateObject("AdsManager").AddComponent<AdsManager>();
  world.CreateObject("Achievements").AddComponent<Achievements>();
  world.CreateObject("RateManager").AddComponent<RateManager>();
}

}  // namespace content
