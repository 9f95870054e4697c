#include "services/RateManager.h"

#include <cstdint>

#include "engine/core/World.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/ReviewClient.h"

void RateManager::Awake() {
  engine::StoredSettings& settings = world().settings();
  if (!settings.HasKey("rate")) settings.SetInt("rate", 0);
  // a count at the top of its range stays there: no start after the 10th asks again, and a
  // wrap to a negative count would count up to the asking starts once more
  const int32_t stored = settings.GetInt("rate");
  launchCount = stored == INT32_MAX ? stored : stored + 1;
  settings.SetInt("rate", launchCount);
  if (launchCount == 5 || launchCount == 10) StartRoutine(RequestReviews());
}

engine::Routine RateManager::RequestReviews() {
  // the store answers later; what it says is kept apart from this frame, which the routine
  // may no longer own by then
  struct Answers {
    bool requested = false;
    engine::ReviewRequest request;
    bool launched = false;
  };
  auto answers = std::make_shared<Answers>();
  // the waits test through a plain pointer: a temporary that owns something inside a co_await
  // is destroyed twice by g++ 12
  const Answers* state = answers.get();

  reviewClient = world().Get<engine::PlatformServices>().review().CreateClient();
  reviewClient->RequestReviewFlow([answers](engine::ReviewRequest r) {
    answers->request = std::move(r);
    answers->requested = true;
  });
  co_await engine::Until([state] { return state->requested; });
  if (answers->request.errorCode != 0) co_return;

  reviewToken = answers->request.token;
  reviewClient->LaunchReviewFlow(*reviewToken, [answers] { answers->launched = true; });
  co_await engine::Until([state] { return state->launched; });
  reviewToken.reset();
}
