#pragma once
#include <string>

#include "engine/core/Component.h"

// Starts a named music when its object first becomes active.
class AudioOnEnabled : public engine::Component {
 public:
  std::string clip = "nomeAudio";  // designer-set: the music to start

  void Start() override;
};
