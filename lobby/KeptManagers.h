#pragma once
#include <string>
#include <vector>

// Places the managers that live for the whole run, each once, on objects kept across scenes: the ruby
// wallet, analytics, game services, the backend login holder and sound (localisation is part of the first
// scene's layout, and so is the message switch). Calling it again places nothing new.
class KeptManagers {
 public:
  static void Place();
  // The managers found alive, by name (start-up logs them; tests check them).
  static std::vector<std::string> Present();
};
