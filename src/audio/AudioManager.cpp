#include "audio/AudioManager.h"

void AudioManager::Awake() {
  main = this;
  shotsAsked.reserve(kKept);
  musicAsked.reserve(kKept);
}

void AudioManager::Keep(std::vector<std::string>& list, std::string_view name) {
  if (list.size() == kKept) list.erase(list.begin());
  list.emplace_back(name);
}

void AudioManager::Shot(std::string_view name) { Keep(shotsAsked, name); }

void AudioManager::PlayMusic(std::string_view name) { Keep(musicAsked, name); }
