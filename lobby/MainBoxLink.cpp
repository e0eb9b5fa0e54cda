#include "lobby/MainBoxLink.h"

std::function<void(const std::string&)>& MainOpenBox() {
  static std::function<void(const std::string&)> f;
  return f;
}
