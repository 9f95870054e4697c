#pragma once
#include <string_view>

// Every effect and music name the game asks the audio manager for, whoever asks (the runner,
// the boss, pickups, enemies, the panels): the sound bank has clips for each one. A new sound
// the game plays goes in this list, and a test holds the game's callers and the bank to it.
namespace sound_names {

inline constexpr std::string_view kEffects[] = {
    "coin",       "diamont",   "powerups",    "shield",     "LockDoor",   "hit",          "jump",
    "move",       "swosh",     "startBreak",  "break",      "shoot",      "buttonPress",  "play",
    "Purchase",   "trap",      "stingSmash",  "stingDeath", "stingContinue",
    "stingBest",
};

inline constexpr std::string_view kMusic[] = {"menu", "playing_1", "playing_2", "playing_3"};

}  // namespace sound_names
