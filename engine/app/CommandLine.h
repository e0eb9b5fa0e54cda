#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The program's options. Each part of the game declares the options it reads; anything else
// on the command line is an error (exit code 2).
class CommandLine {
 public:
  void Flag(const std::string& name, const std::string& help);
  void Value(const std::string& name, const std::string& valueName, const std::string& help);
  // Returns false with a message in error() on an unknown option or a missing value.
  bool Parse(int argc, const char* const* argv);
  bool Has(const std::string& name) const { return values_.count(name) > 0; }
  std::optional<std::string> Get(const std::string& name) const;
  const std::string& error() const { return error_; }
  std::string Help(const std::string& program) const;

 private:
  struct Opt {
    std::string name, valueName, help;
    bool takesValue;
  };
  std::vector<Opt> opts_;
  std::map<std::string, std::string> values_;
  std::string error_;
};

}  // namespace eng
