#pragma once
#include <string>
#include <string_view>

namespace engine {

// QA settings of the local services, so that every path of the game can be forced.
enum class AdQaMode {
  Normal,   // placements load after a short delay; shows play out unless closed
  Ready,    // placements are ready at once and again right after each show
  Unready,  // nothing ever loads
  Fail,     // placements read ready, but every show fails
  Skip,     // every show is skipped as soon as it starts
};
enum class GamesQaMode {
  Normal,      // the sign-in asked for succeeds
  SignedIn,    // the platform signed the player in before the game started
  SignedOut,   // the player turns the sign-in down
  Fails,       // the sign-in request fails
  ReportsFail, // sign-in works, every score report fails
};
enum class ReviewQaMode {
  Normal,  // the request yields a token and the card shows
  Fails,   // the request step ends with an error
};

struct LocalServiceOptions {
  AdQaMode ads = AdQaMode::Normal;
  GamesQaMode games = GamesQaMode::Normal;
  ReviewQaMode review = ReviewQaMode::Normal;
};

// The command-line words: false for a word that names no mode.
bool ParseAdQaMode(std::string_view word, AdQaMode& out);
bool ParseGamesQaMode(std::string_view word, GamesQaMode& out);
bool ParseReviewQaMode(std::string_view word, ReviewQaMode& out);
const char* AdQaModeWords();     // "ready|unready|fail|skip" and the like, for usage lines
const char* GamesQaModeWords();
const char* ReviewQaModeWords();

}  // namespace engine
