#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/LocalServiceOptions.h"
#include "engine/services/ReviewService.h"
#include "engine/services/ServiceMailbox.h"

namespace engine {

class Log;

// The store's review flow played out on this machine: the request step hands out a token (or
// fails under QA), and a launch puts the store's card on screen, asking for one to five stars.
// The player's answer is the store's business: it is kept in the data folder, and the game
// never learns it.
class LocalReviewService final : public ReviewService {
 public:
  static constexpr double kRequestSeconds = 0.4;
  static constexpr int kRequestError = -100;  // the store could not be reached

  // review.json holds one answer of a few dozen bytes
  static constexpr std::size_t kMaxFileBytes = 4096;

  // answerPath "" keeps the answer in memory only
  LocalReviewService(Log& log, std::string answerPath);
  void SetMode(ReviewQaMode m) { mode = m; }

  std::unique_ptr<ReviewClient> CreateClient() override;
  void Pump(double realSeconds) override { mailbox.Pump(realSeconds); }

  // The client's steps.
  void Request(std::function<void(ReviewRequest)> done);
  void Launch(const std::string& token, std::function<void()> done);

  // What the card and the snapshot read.
  int requests() const { return requestCount; }
  int launches() const { return launchCount; }
  bool cardShown() const { return shown; }
  // The last answer kept: 1 to 5 stars, 0 for "not now", -1 for none yet.
  int storedAnswer() const { return answer; }
  // The card's controls; false when no card is up or the stars are out of range.
  bool Rate(int stars);
  bool NotNow();

  // The answer a review.json holds (0 to 5); false with why when the text is not one.
  static bool ParseAnswer(std::string_view text, int& out, std::string* why = nullptr);

 private:
  bool Answer(int value);
  void Load();

  Log& log;
  std::string path;
  ServiceMailbox mailbox;
  ReviewQaMode mode = ReviewQaMode::Normal;
  int requestCount = 0;
  int launchCount = 0;
  int tokens = 0;
  std::string liveToken;
  bool shown = false;
  std::function<void()> onClosed;
  int answer = -1;
  bool writesBlocked = false;
};

}  // namespace engine
