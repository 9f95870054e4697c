#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class ReviewClient;
}

// Asks for a store review through the store's in-app flow on the 5th and the 10th start,
// counting starts in the stored setting "rate".
class RateManager : public engine::Component {
 public:
  int32_t launchCount = 0;

  void Awake() override;

 private:
  engine::Routine RequestReviews();

  std::unique_ptr<engine::ReviewClient> reviewClient;
  std::optional<std::string> reviewToken;
};
