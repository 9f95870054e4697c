#pragma once
#include <cstdint>

// The break effects of the modules; each name is the effect pool's key.
enum class ParticleName : int32_t { Break_Rock = 0, Break_Wood = 1 };

inline const char* ParticleNameText(ParticleName name) {
  return name == ParticleName::Break_Wood ? "Break_Wood" : "Break_Rock";
}
