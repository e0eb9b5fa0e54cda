/*
 * Filters a loaded object in memory by the caller's test and, if members went, copies the file
 * aside while it still holds them.
 */
#include "engine/prefs/StoredEntries.h"

#include "engine/core/Log.h"
#include "engine/prefs/DataDir.h"

namespace eng {

void DropRefusedEntries(nlohmann::json& object, bool (*keep)(const nlohmann::json&), const std::string& file,
                        std::string_view store, std::string_view kind) {
  std::string dropped;
  for (auto it = object.begin(); it != object.end();) {
    if (keep(*it)) {
      ++it;
      continue;
    }
    dropped += (dropped.empty() ? "" : ", ") + it.key();
    // erase returns the member after the removed one, so the loop must not advance again.
    it = object.erase(it);
  }
  if (dropped.empty()) return;
  std::string copy = AtomicFile::CopyAside(file);
  Log::Warning("{0} {1}: {2} dropped ({3}); the file as it was is kept as {4}", store, file, kind, dropped,
               copy.empty() ? std::string("(no copy could be made)") : copy);
}

}  // namespace eng
