/*
 * Walks the two-step review flow of LocalReviewService: a request yields a token, and launching
 * with that token shows a card that waits for the player. Rate or NotNow closes the card and
 * stores the answer at once, but the completion callback needs a later pump. A second Store on the
 * same path reads the file afresh, which shows that the answer was really kept.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/LocalReviewService.h"
#include "engine/storage/AtomicFile.h"
#include "support/TempFolder.h"

namespace {

using engine::LocalReviewService;

struct Store {
  engine::Log log;
  std::optional<LocalReviewService> store;
  explicit Store(std::string path = "", engine::ReviewQaMode mode = engine::ReviewQaMode::Normal) {
    log.echoToStderr = false;
    store.emplace(log, std::move(path));
    store->SetMode(mode);
  }
  void Run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) store->Pump(1.0 / 60);
  }
  // Runs a second of frames for the reply; the result is empty only if none came, since a failed
  // request still replies, with an error code and no token.
  std::optional<engine::ReviewRequest> Request(engine::ReviewClient& client) {
    std::optional<engine::ReviewRequest> got;
    client.RequestReviewFlow([&](engine::ReviewRequest r) { got = r; });
    Run(1);
    return got;
  }
};

TEST(LocalReviewService, ATokenLaunchesTheCardAndTheFlowCompletesWhenThePlayerAnswers) {
  TempFolder folder("review");
  const std::string path = (folder / "review.json").string();
  Store s(path);
  auto client = s.store->CreateClient();
  const auto request = s.Request(*client);
  ASSERT_TRUE(request);
  EXPECT_EQ(request->errorCode, 0);
  EXPECT_FALSE(request->token.empty());

  bool done = false;
  client->LaunchReviewFlow(request->token, [&] { done = true; });
  EXPECT_TRUE(s.store->cardShown());
  s.Run(1);
  EXPECT_FALSE(done);  // the card waits for the player
  // Six stars are out of range: the call is refused and the card stays up for the next one.
  EXPECT_FALSE(s.store->Rate(6));
  EXPECT_TRUE(s.store->Rate(4));
  EXPECT_FALSE(s.store->cardShown());
  EXPECT_FALSE(done);
  s.Run(0.1);
  EXPECT_TRUE(done);
  EXPECT_EQ(Store(path).store->storedAnswer(), 4);

  // a token works once
  bool again = false;
  // A spent token shows no card, yet the flow still completes, so the caller can always go on.
  client->LaunchReviewFlow(request->token, [&] { again = true; });
  EXPECT_FALSE(s.store->cardShown());
  s.Run(0.1);
  EXPECT_TRUE(again);
}

TEST(LocalReviewService, UnderQaTheRequestStepEndsInAnError) {
  Store s("", engine::ReviewQaMode::Fails);
  auto client = s.store->CreateClient();
  const auto request = s.Request(*client);
  ASSERT_TRUE(request);
  EXPECT_NE(request->errorCode, 0);
  EXPECT_TRUE(request->token.empty());
  EXPECT_EQ(s.store->requests(), 1);
}

TEST(LocalReviewService, NotNowIsKeptAndAnUnreadableAnswerFileIsKeptAside) {
  TempFolder folder("review");
  const std::string path = (folder / "review.json").string();
  ASSERT_TRUE(engine::AtomicFile::Write(path, "stars: many"));
  Store s(path);
  EXPECT_EQ(s.store->storedAnswer(), -1);
  EXPECT_TRUE(engine::AtomicFile::Exists(path + ".unreadable"));
  auto client = s.store->CreateClient();
  const auto request = s.Request(*client);
  client->LaunchReviewFlow(request->token, nullptr);
  EXPECT_TRUE(s.store->NotNow());
  // 0 stands for "not now", which differs from the -1 of no stored answer.
  EXPECT_EQ(Store(path).store->storedAnswer(), 0);
  EXPECT_EQ(*engine::AtomicFile::Read(path + ".unreadable"), "stars: many");
}

}  // namespace
