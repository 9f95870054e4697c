/*
 * Creates the save-data, GUI and game manager objects and hands the game manager its templates,
 * found by name in the world's registry. Those templates have to be registered before this runs.
 */
#include "content/SceneParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "progress/Savadata.h"
#include "ui/GUIMannager.h"

namespace content {

namespace {

// The name is the key for the template lookup; type and price travel with the found template into
// the avatar list.
struct CastEntry {
  TypeCharacter type;
  const char* name;
  int price;
};
// the Knight first: the first-start defaults (index 0, owned mask 1) name it
constexpr CastEntry kCast[] = {
    {TypeCharacter::Knight, "Knight", 0},          {TypeCharacter::Archer, "Archer", 150},
    {TypeCharacter::Barbarian, "Barbarian", 300},  {TypeCharacter::Amazona, "Amazona", 500},
    {TypeCharacter::Warrior, "Warrior", 800},      {TypeCharacter::KnightDuck, "KnightDuck", 1200},
    {TypeCharacter::ArcherBear, "ArcherBear", 1600}, {TypeCharacter::WizardDog, "WizardDog", 2000},
    {TypeCharacter::skeleton, "skeleton", 2500},
};

}  // namespace

void AddGameFlowContent(engine::World& world) {
  world.CreateObject("Savadata").AddComponent<Savadata>();
  AddAudioContent(world);
  world.CreateObject("GUIMannager").AddComponent<GUIMannager>();

  // the avatars stand in the dungeon's hall while the menu shows
  engine::GameObject& holder = world.CreateObject("GameManager");
  // The same point as the dungeon's PlayerSpawn when the dungeon stands at the origin.
  holder.transform().SetPosition({0, 0, -2});
  auto& game = holder.AddComponent<GameManager>();
  game.speedDefault = 7;
  game.localSpawnScene = {0, 0, 0};
  game.templates.obDungeon = world.templates().Find("Dungeon");
  game.characteres.boss = world.templates().Find("Boss");
  game.characteres.enemy_01 = world.templates().Find("EnemySwing");
  game.characteres.enemy_02 = world.templates().Find("EnemyShooter");
  // An entry whose template is not found is left out and later ones move up: without Archer,
  // Barbarian would take index 1 instead of 2. Index 0 is therefore the Knight only while its
  // template is registered.
  for (const CastEntry& entry : kCast)
    if (const engine::Template* t = world.templates().Find(entry.name))
      game.characteres.avatars.push_back({entry.type, t, entry.price});
}

}  // namespace content
