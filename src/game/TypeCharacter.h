#pragma once
#include <cstdint>

// The avatar kinds, one bit each, so that the owned avatars fit in one stored number. The
// names are also the names the menu shows.
enum class TypeCharacter : int32_t {
  Knight = 1,
  Archer = 2,
  Barbarian = 4,
  Amazona = 8,
  Warrior = 16,
  KnightDuck = 32,
  ArcherBear = 64,
  WizardDog = 128,
  skeleton = 256,
};

// "Knight", "KnightDuck", ...; "" for a value that is not one kind.
const char* TypeCharacterName(TypeCharacter type);
