#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Music and sound effects by name. For now it only keeps what was asked, newest last, and plays
// nothing: the clips, the two sources, fades, volumes, mute and the repeat guard come with the
// audio work.
class AudioManager : public engine::Component {
 public:
  // the scene's audio manager, set when it is created
  static inline engine::Ref<AudioManager> main;

  void Shot(std::string_view name);
  void PlayMusic(std::string_view name);

  // the most recent requests, at most kKept of each
  static constexpr size_t kKept = 64;
  const std::vector<std::string>& shots() const { return shotsAsked; }
  const std::vector<std::string>& music() const { return musicAsked; }

  void Awake() override;

 private:
  static void Keep(std::vector<std::string>& list, std::string_view name);
  std::vector<std::string> shotsAsked;
  std::vector<std::string> musicAsked;
};
