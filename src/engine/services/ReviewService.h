#pragma once
#include <memory>

#include "engine/services/ReviewClient.h"

namespace engine {

// The store's in-app review flow.
class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual std::unique_ptr<ReviewClient> CreateClient() = 0;

  virtual void Pump(double realSeconds) = 0;
};

}  // namespace engine
