// Feeds arbitrary bytes to the readers of the stored files: the settings, the games profile and
// the review answer. Each must refuse with a reason or read a file that, written again, reads
// back the same; the sanitizers catch the rest. Seeds: fuzz/corpus/stored.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "engine/services/GamesProfile.h"
#include "engine/services/LocalReviewService.h"
#include "engine/storage/StoredSettings.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::map<std::string, engine::StoredSettings::Value, std::less<>> settings;
  std::string why;
  if (engine::StoredSettings::Parse(text, settings, &why)) {
    std::map<std::string, engine::StoredSettings::Value, std::less<>> again;
    Require(engine::StoredSettings::Parse(engine::StoredSettings::Serialize(settings), again) && again == settings);
  } else {
    Require(!why.empty());
  }

  engine::GamesProfile profile;
  why.clear();
  if (engine::GamesProfile::Parse(text, profile, &why)) {
    engine::GamesProfile again;
    Require(engine::GamesProfile::Parse(profile.Serialize(), again));
    Require(again.Serialize() == profile.Serialize());
    for (const auto& [id, scores] : profile.leaderboards)
      for (const engine::GamesProfile::Score& s : scores) Require(!engine::DateText(s.at).empty());
  } else {
    Require(!why.empty());
  }

  int answer = -1;
  why.clear();
  if (engine::LocalReviewService::ParseAnswer(text, answer, &why)) Require(answer >= 0 && answer <= 5);
  else Require(!why.empty());
  return 0;
}
