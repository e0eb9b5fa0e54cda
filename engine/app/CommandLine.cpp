/*
 * Collects declared options, matches the arguments against them and prints their help. Flag and
 * Value must be called before Parse, since an undeclared name stops it with an error. Values read
 * before the error stay stored.
 */
#include "engine/app/CommandLine.h"

#include <sstream>

namespace eng {

void CommandLine::Flag(const std::string& name, const std::string& help) { opts_.push_back({name, "", help, false}); }

void CommandLine::Value(const std::string& name, const std::string& valueName, const std::string& help) {
  opts_.push_back({name, valueName, help, true});
}

bool CommandLine::Parse(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string inlineValue;
    bool hasInline = false;
    // Only arguments starting with two dashes are split, and at the first equals sign, so --a=b=c
    // gives option a the value b=c.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasInline = true;
    }
    const Opt* found = nullptr;
    for (auto& o : opts_)
      if ("--" + o.name == arg) found = &o;
    // A plain word without dashes matches no option either, so it is an error too.
    if (!found) {
      error_ = "unknown option '" + std::string(argv[i]) + "' (see --help)";
      return false;
    }
    if (!found->takesValue) {
      if (hasInline) {
        error_ = "option --" + found->name + " takes no value";
        return false;
      }
      // A flag is stored with an empty text, so Has tells whether it was given.
      values_[found->name] = "";
      continue;
    }
    if (hasInline) {
      values_[found->name] = inlineValue;
    } else if (i + 1 < argc) {
      // The next argument is taken whatever it looks like, even with leading dashes. A repeated
      // option keeps its last value.
      values_[found->name] = argv[++i];
    } else {
      error_ = "option --" + found->name + " needs " + found->valueName;
      return false;
    }
  }
  return true;
}

std::optional<std::string> CommandLine::Get(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string CommandLine::Help(const std::string& program) const {
  std::ostringstream os;
  os << "usage: " << program << " [options]\n\noptions:\n";
  for (auto& o : opts_) {
    std::string left = "  --" + o.name + (o.takesValue ? " " + o.valueName : "");
    os << left;
    // Help starts at column 28: a left part of 10 characters gets 18 spaces, and one of 28 or more
    // gets two.
    if (left.size() < 28)
      os << std::string(28 - left.size(), ' ');
    else
      os << "  ";
    // A help text's further lines line up under its first.
    for (char c : o.help) {
      os << c;
      if (c == '\n') os << std::string(28, ' ');
    }
    os << "\n";
  }
  return os.str();
}

}  // namespace eng
