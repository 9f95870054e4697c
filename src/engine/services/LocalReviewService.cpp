/*
 * Runs the review flow in two steps: Request issues a token, and Launch trades it for the card.
 * Launch holds the caller's callback until Rate or NotNow ends the card through Answer, which
 * stores the value and posts the callback to the mailbox. The flow thus stays open until the
 * player answers, and the callback is not handed the value.
 */
#include "engine/services/LocalReviewService.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StoredJson.h"

namespace engine {

namespace {

// A client only forwards to the store, which is this service.
class LocalReviewClient final : public ReviewClient {
 public:
  explicit LocalReviewClient(LocalReviewService& store) : store(store) {}
  void RequestReviewFlow(std::function<void(ReviewRequest)> done) override { store.Request(std::move(done)); }
  void LaunchReviewFlow(const std::string& token, std::function<void()> done) override {
    store.Launch(token, std::move(done));
  }

 private:
  // The client holds only a reference, so the service must outlive it.
  LocalReviewService& store;
};

}  // namespace

LocalReviewService::LocalReviewService(Log& log, std::string answerPath) : log(log), path(std::move(answerPath)) {
  Load();
}

std::unique_ptr<ReviewClient> LocalReviewService::CreateClient() { return std::make_unique<LocalReviewClient>(*this); }

void LocalReviewService::Request(std::function<void(ReviewRequest)> done) {
  ++requestCount;
  ReviewRequest result;
  if (mode == ReviewQaMode::Fails) {
    result.errorCode = kRequestError;
  } else {
    result.token = "review-" + std::to_string(++tokens);
    // Only the newest token is live: once review-2 is handed out, review-1 no longer opens a card.
    liveToken = result.token;
  }
  mailbox.Post(kRequestSeconds, [done = std::move(done), result] {
    if (done) done(result);
  });
}

void LocalReviewService::Launch(const std::string& token, std::function<void()> done) {
  // a token works once; a stale or made-up one ends the flow without a card, as the store does
  if (token.empty() || token != liveToken || shown) {
    mailbox.Post(0, [done = std::move(done)] {
      if (done) done();
    });
    return;
  }
  liveToken.clear();
  ++launchCount;
  shown = true;
  onClosed = std::move(done);
}

// The range is checked first, as a 0 reaching Answer would be kept as "not now".
bool LocalReviewService::Rate(int stars) { return stars >= 1 && stars <= 5 && Answer(stars); }

bool LocalReviewService::NotNow() { return Answer(0); }

bool LocalReviewService::Answer(int value) {
  if (!shown) return false;
  // Cleared first, so a second tap on the card returns false and stores nothing.
  shown = false;
  answer = value;
  if (!path.empty() && !writesBlocked) {
    const nlohmann::json root = {{"format", "brimvault-review"}, {"version", 1}, {"answer", value}};
    std::string error;
    if (!AtomicFile::Write(path, root.dump(2) + "\n", &error)) log.Error("review answer not saved: " + error);
  }
  mailbox.Post(0, [done = std::move(onClosed)] {
    if (done) done();
  });
  // A moved-from std::function holds an unspecified value, so it is emptied explicitly.
  onClosed = nullptr;
  return true;
}

bool LocalReviewService::ParseAnswer(std::string_view text, int& out, std::string* why) {
  const std::optional<nlohmann::json> root = StoredJson::ParseFile(text, "brimvault-review", 1, "a review answer", why);
  if (!root) return false;
  const auto it = root->find("answer");
  // 4294967299 is not 3 stars
  const std::optional<int64_t> answer = it == root->end() ? std::nullopt : StoredJson::Whole(*it, 0, 5);
  if (!answer) {
    if (why) *why = "its answer is not 0 to 5 stars";
    return false;
  }
  // Written only after the checks pass, so Load can hand in its answer member and still have -1
  // when the file is refused.
  out = static_cast<int>(*answer);
  return true;
}

void LocalReviewService::Load() {
  if (path.empty() || !AtomicFile::Exists(path)) return;
  std::string why;
  const std::optional<std::string> text = AtomicFile::Read(path, kMaxFileBytes, &why);
  if (text && ParseAnswer(*text, answer, &why)) return;
  const std::string aside = AtomicFile::KeepAside(path);
  if (aside.empty()) {
    // The unreadable file is still in place, and Answer must not replace it.
    writesBlocked = true;
    log.Error("review answer " + path + " cannot be read (" + why + ") or moved aside; it is not written this run");
  } else {
    log.Warning("review answer " + path + " cannot be read (" + why + "); kept as " + aside);
  }
}

}  // namespace engine
