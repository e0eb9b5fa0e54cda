#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace backend {

// The server's rules for ruby credits ("Add_Ruby"), by reason. A reason is one of:
//   owed:        paid only against rubies a server record owes the player (mail taken, attendance claimed),
//                at most what is owed, once;
//   daily quest: amounts of the "RB" rows of the title data "DailyQuest", at most their sum per UTC day;
//   capped:      at most perCall per call, perDay per UTC day and, when set, lifetime in all.
// A reason without a rule is refused.
class RubyRules {
 public:
  struct Rule {
    std::string owedPool;  // non-empty: an owed reason
    bool dailyQuest = false;
    int64_t perCall = 0;
    int64_t perDay = 0;
    int64_t lifetime = 0;  // 0: no lifetime cap
  };

  // {"reasons": {"<reason>": {"owed": "<pool>"} | {"dailyQuest": true} |
  //                           {"perCall": n, "perDay": n, "lifetime": n?}}}
  static std::optional<RubyRules> Parse(const nlohmann::json& j, std::string* error);

  const Rule* Find(const std::string& reason) const;
  size_t size() const { return rules_.size(); }

 private:
  std::map<std::string, Rule> rules_;
};

}  // namespace backend
