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
//
// The shipped table (resources/TitleData/RubyRules.json) sizes each capped reason to what a day of real play can
// earn under it, and never below the largest single payment the game makes for it:
//   VideoComplete   30 a call (the video reward), 600 a day (twenty rewarded videos)
//   AddRuby         rubies inside a box bought with rubies: 1,500 a call (the largest box, "specialpack_7box"),
//                   6,000 a day (four of the largest boxes)
//   LimitPack       the day's limited offer, bought once a day: 800 (the largest, "AddRubyGold_2")
//   <box name>      the rubies inside a limited offer's box, which the box panel credits under the box's
//                   name: that box's amount, once a day (the offer is bought once a day)
//   Reward_UUID     a reward-server campaign: 5,000 a call and a day
//   RankQuest3..19  one tier reward each, once in the account's life (100 to 5,000)
// Mail, attendance and the daily quests are paid only against the server's own records. So a fresh account can
// collect at most 16,600 free rubies a day by calling every reason to its cap (12,400 without the six boxes), plus the
// 12,100 of the tier rewards once; the box names that no payment uses have no rule.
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
