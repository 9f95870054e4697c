#pragma once
#include <functional>
#include <string>

namespace engine {

// What the store's request step gives back: a token to launch the flow with, or an error.
struct ReviewRequest {
  int errorCode = 0;  // 0: no error
  std::string token;
};

// One client of the store's in-app review flow.
class ReviewClient {
 public:
  virtual ~ReviewClient() = default;
  virtual void RequestReviewFlow(std::function<void(ReviewRequest)> done) = 0;
  // Completes once the store is done with the flow; whether a card was shown is not told.
  virtual void LaunchReviewFlow(const std::string& token, std::function<void()> done) = 0;
};

}  // namespace engine
