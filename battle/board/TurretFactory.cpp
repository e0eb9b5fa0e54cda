/*
 * Keeps one process-wide pointer to a factory it does not own; a factory being destroyed clears
 * the pointer if it is still the installed one.
 */
#include "battle/board/TurretFactory.h"

namespace {
TurretFactory* gInstalled = nullptr;
}

TurretFactory::~TurretFactory() {
  if (gInstalled == this) gInstalled = nullptr;
}

TurretFactory* TurretFactory::Installed() { return gInstalled; }

void TurretFactory::Install(TurretFactory* factory) { gInstalled = factory; }
