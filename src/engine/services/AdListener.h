#pragma once
#include <string_view>

namespace engine {

// How a show of an advert ended.
enum class ShowResult { Failed, Skipped, Finished };
const char* ShowResultName(ShowResult result);

// What the advertising service tells the game, always on the main thread, in a frame after the
// call that caused it.
class AdListener {
 public:
  virtual void OnAdReady(std::string_view placement) = 0;
  virtual void OnAdError(std::string_view message) = 0;
  virtual void OnAdStart(std::string_view placement) = 0;
  virtual void OnAdFinish(std::string_view placement, ShowResult result) = 0;

 protected:
  ~AdListener() = default;
};

}  // namespace engine
