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
    // the kind's name is lowercase; shown among the others, it is capitalised as they are
    case TypeCharacter::skeleton: return "Skeleton";
  }
  return "";
}
