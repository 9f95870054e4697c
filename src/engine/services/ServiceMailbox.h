#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// The answers a local service owes, each handed over once its delay is over and never in the
// frame that asked for it, as a real service's answers come back from another thread.
class ServiceMailbox {
 public:
  ServiceMailbox();
  void Post(double delaySeconds, std::function<void()> answer);
  // Once a frame: delivers what is due, in the order it was posted. An answer may post more;
  // those wait for a later frame.
  void Pump(double realSeconds);
  void Clear();
  size_t pending() const { return waiting.size(); }
  double now() const { return clock; }

 private:
  struct Letter {
    uint64_t postedIn;
    double due;
    std::function<void()> answer;
  };
  std::vector<Letter> waiting;
  std::vector<Letter> delivering;
  double clock = 0;
  uint64_t pumps = 0;
};

}  // namespace engine
