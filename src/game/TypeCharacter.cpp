/*
 * Turns an avatar kind into its menu text. The whole value must match, so a mask of two kinds,
 * such as 3, gives an empty string.
 */
#include "game/TypeCharacter.h"

const char* TypeCharacterName(TypeCharacter type) {
  switch (type) {
    case TypeCharacter::Knight: return "Knight";
    case TypeCharacter::Archer: return "Archer";
    case TypeCharacter::Barbarian: return "Barbarian";
    case TypeCharacter::Amazona: return "Amazona";
    case TypeCharacter::Warrior: return "Warrior";
    case TypeCharacter::KnightDuck: return "KnightDuck";
    case TypeCharacter::ArcherBear: return "ArcherBear";
    case TypeCharacter::WizardDog: return "WizardDog";
    case TypeCharacter::skeleton: return "skeleton";
  }
  return "";
}
