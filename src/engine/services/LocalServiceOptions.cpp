/*
 * Turns QA mode words into enum values through one table per service, all searched by the same
 * template, and supplies the matching word lists for usage lines. Tables and word lists are
 * separate, so a new mode has to be added to both.
 */
#include "engine/services/LocalServiceOptions.h"

namespace engine {

namespace {
// Compares whole words by content and case: "fail" matches an entry, "Fail" does not. On a miss,
// out keeps the value it had, so a caller can preset a default. The array is taken by reference so
// that N is deduced and the loop knows its length.
template <class Mode, size_t N>
bool Lookup(const std::pair<const char*, Mode> (&table)[N], std::string_view word, Mode& out) {
  for (const auto& [name, mode] : table)
    if (word == name) {
      out = mode;
      return true;
    }
  return false;
}

const std::pair<const char*, AdQaMode> kAdModes[] = {{"normal", AdQaMode::Normal},   {"ready", AdQaMode::Ready},
                                                     {"unready", AdQaMode::Unready}, {"fail", AdQaMode::Fail},
                                                     {"skip", AdQaMode::Skip}};
const std::pair<const char*, GamesQaMode> kGamesModes[] = {{"normal", GamesQaMode::Normal},
                                                           {"signed-in", GamesQaMode::SignedIn},
                                                           {"signed-out", GamesQaMode::SignedOut},
                                                           {"fails", GamesQaMode::Fails},
                                                           {"reports-fail", GamesQaMode::ReportsFail}};
const std::pair<const char*, ReviewQaMode> kReviewModes[] = {{"normal", ReviewQaMode::Normal},
                                                             {"fails", ReviewQaMode::Fails}};
}  // namespace

bool ParseAdQaMode(std::string_view word, AdQaMode& out) { return Lookup(kAdModes, word, out); }
bool ParseGamesQaMode(std::string_view word, GamesQaMode& out) { return Lookup(kGamesModes, word, out); }
bool ParseReviewQaMode(std::string_view word, ReviewQaMode& out) { return Lookup(kReviewModes, word, out); }

// The order follows kAdModes; nothing checks that the two agree.
const char* AdQaModeWords() { return "normal|ready|unready|fail|skip"; }
const char* GamesQaModeWords() { return "normal|signed-in|signed-out|fails|reports-fail"; }
const char* ReviewQaModeWords() { return "normal|fails"; }

}  // namespace engine
