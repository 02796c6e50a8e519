/*
 * Maps a show's outcome to a fixed lowercase word, or "?" for values outside the enum.
 */
#include "kits/adsdk/show_result.h"

namespace adsdk {

std::string_view ToString(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "failed";
    case ShowResult::Skipped: return "skipped";
    case ShowResult::Finished: return "finished";
  }
  return "?";
}

}  // namespace adsdk
