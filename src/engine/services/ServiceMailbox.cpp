#include "engine/services/ServiceMailbox.h"

#include <utility>

namespace engine {

ServiceMailbox::ServiceMailbox() {
  waiting.reserve(32);
  delivering.reserve(32);
}

void ServiceMailbox::Post(double delaySeconds, std::function<void()> answer) {
  waiting.push_back({pumps, clock + delaySeconds, std::move(answer)});
}

void ServiceMailbox::Pump(double realSeconds) {
  clock += realSeconds;
  ++pumps;
  if (waiting.empty()) return;
  // a letter posted after k pumps is first delivered by pump k + 2: the pump of the frame that
  // asked has not run yet when it is posted, and must not be the one to answer
  for (size_t i = 0; i < waiting.size();) {
    if (waiting[i].postedIn + 1 < pumps && waiting[i].due <= clock + 1e-9) {
      delivering.push_back(std::move(waiting[i]));
      waiting.erase(waiting.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (size_t i = 0; i < delivering.size(); ++i) delivering[i].answer();
  delivering.clear();
}

void ServiceMailbox::Clear() { waiting.clear(); }

}  // namespace engine
