/*
 * Holds the one transport the game sends through, creating the default when none is set.
 */
#include "online/BackendTransport.h"

#include "engine/core/Log.h"
#include "online/InProcessBackendTransport.h"

namespace {
std::unique_ptr<BackendTransport>& Slot() {
  static std::unique_ptr<BackendTransport> t;
  return t;
}
}  // namespace

BackendTransport& BackendTransport::Current() {
  auto& t = Slot();
  if (!t) {
    t = InProcessBackendTransport::OpenDefault();
    eng::Log::Info("Backend: {0}", t->Describe());
  }
  return *t;
}

void BackendTransport::SetCurrent(std::unique_ptr<BackendTransport> transport) {
  // Destroys the previous transport, so references from Current() become invalid. A null pointer
  // empties the slot, and the next Current() makes the default.
  Slot() = std::move(transport);
  if (Slot()) eng::Log::Info("Backend: {0}", Slot()->Describe());
}

void BackendTransport::Reset() { Slot().reset(); }
