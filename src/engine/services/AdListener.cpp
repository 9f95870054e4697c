/*
 * Gives each show result a lower-case word; a value outside the enum reads as "failed".
 */
#include "engine/services/AdListener.h"

namespace engine {

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "failed";
    case ShowResult::Skipped: return "skipped";
    case ShowResult::Finished: return "finished";
  }
  return "failed";
}

}  // namespace engine
