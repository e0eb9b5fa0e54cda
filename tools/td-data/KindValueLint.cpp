/*
 * Checks that the numbers a turret kind reads stay in range for their role, both alone and with
 * level bonuses added. LintKindValues walks the KindValues map over twelve info levels, takes the
 * base value from TurretInfo and has Misfit judge it, then adds the merge and SP bonuses and has
 * the total judged the same way. Both bonuses go through Formula, and the merge bonus must be
 * computed first because the second SP formula builds on it. Cells that are absent or do not parse
 * are passed over without a fault.
 */
#include "tools/td-data/KindValueLint.h"

#include <optional>
#include <sstream>
#include <string>

namespace tddata {

using QK::XML::ReaderXmlJson;
using R = ValueRole;

// The map is built on the first call and lives until the program ends, so the reference stays
// valid. The names are compared as text with TurretInfo attributes and with the parameter names in
// MergeInfo and LevelupInfo, so they must be spelled as the tables spell them. A kind without a
// row is not checked.
const std::map<int, std::vector<KindValue>>& KindValues() {
  static const std::map<int, std::vector<KindValue>> kinds = {
      {6, {{"Buff00", R::Damage}}},
      {7, {{"Buff00", R::Damage}, {"Buff01", R::Duration}}},
      {8, {{"Buff00", R::Chance}, {"Buff01", R::Duration}}},
      {9, {{"Buff00", R::Chance}, {"Buff01", R::Duration}, {"Param00", R::Percent}}},
      {10, {{"Buff00", R::Damage}}},
      {11, {{"Buff00", R::Chance}, {"Buff01", R::Damage}, {"Param00", R::Duration}}},
      {12, {{"Buff00", R::Chance}, {"Buff01", R::Damage}}},
      {13, {{"Buff00", R::Amount}}},
      {14, {{"Buff00", R::Amount}}},
      {15, {{"Buff00", R::Amount}}},
      {16, {{"Buff00", R::Factor}}},
      {17, {{"Buff00", R::Chance}}},
      {18, {{"Buff00", R::Interval}, {"Buff01", R::Duration}}},
      {19, {{"Buff00", R::Duration}, {"Buff01", R::Duration}}},
      {20, {{"Buff00", R::Duration}, {"Buff01", R::Duration}, {"Param00", R::Interval}}},
      {21, {{"Buff00", R::Chance}, {"Buff01", R::Damage}, {"Param01", R::Duration}}},
      {23, {{"Buff00", R::Damage}}},
      {24, {{"Buff00", R::Chance}, {"Buff01", R::Duration}}},
      {25, {{"Buff00", R::Chance}, {"Param00", R::Percent}}},
      {26, {{"Buff00", R::Damage}}},
      {27, {{"Buff00", R::Chance}, {"Buff01", R::Damage}}},
      {28, {{"Buff00", R::Amount}, {"Buff01", R::Amount}}},
      {29, {{"Buff00", R::Damage}}},
      {30, {{"Buff01", R::Factor}}},
      {32, {{"Buff00", R::Chance}, {"Buff01", R::Damage}, {"Param00", R::Duration}}},
      {33, {{"Buff00", R::Chance}, {"Buff01", R::Damage}}},
      {34, {{"Buff00", R::Chance}, {"Buff01", R::Damage}, {"Param00", R::Duration}}},
      {35, {{"Buff00", R::Amount}}},
      {37, {{"Buff00", R::Damage}}},
      {39, {{"Buff00", R::Interval}, {"Buff01", R::Amount}}},
      {40, {{"Buff00", R::Interval}, {"Param00", R::Damage}, {"Buff01", R::Damage}, {"Param01", R::Duration}}},
      {42, {{"Buff00", R::Interval}}},
      {43, {{"Buff00", R::Damage}}},
      {44, {{"Buff00", R::Damage}}},
      {45, {{"Buff00", R::Interval}, {"Buff01", R::Amount}, {"Param00", R::Duration}}},
      {46, {{"Buff00", R::Interval}, {"Buff01", R::Amount}, {"Param00", R::Duration}}},
      {47, {{"Buff00", R::Interval}, {"Buff01", R::Duration}}},
      {48, {{"Buff00", R::Damage}}},
      {50, {{"Buff00", R::Chance}, {"Buff01", R::Damage}}},
      {51, {{"Buff00", R::Damage}}},
      {52, {{"Buff00", R::Interval}, {"Param00", R::Duration}, {"Buff01", R::Damage}}},
      {53, {{"Buff00", R::Damage}}},
      {54, {{"Buff00", R::Interval}, {"Buff01", R::Duration}, {"Param00", R::Percent}}},
      {57, {{"Buff00", R::Interval}, {"Buff01", R::Duration}}},
      {60, {{"Buff00", R::Chance}}},
      {61, {{"Buff00", R::Interval}, {"Buff01", R::Damage}, {"Param00", R::Duration}}},
      {62, {{"Buff00", R::Chance}}},
      {63, {{"Buff00", R::Chance}, {"Buff01", R::Damage}}},
  };
  return kinds;
}

namespace {

const char* RoleName(R r) {
  switch (r) {
    case R::Chance:
      return "chance";
    case R::Duration:
      return "duration";
    case R::Interval:
      return "interval";
    case R::Damage:
      return "damage";
    case R::Amount:
      return "amount";
    case R::Factor:
      return "factor";
    case R::Percent:
      return "percent";
  }
  // Reached only by a value that is none of the enumerators.
  return "value";
}

// Empty when the value suits its role, else what is wrong with it.
std::string Misfit(R role, double v) {
  std::ostringstream s;
  s << v;
  switch (role) {
    case R::Chance:
    case R::Percent:
      if (v < 0 || v > 100) return s.str() + " is outside 0..100";
      break;
    case R::Duration:
    case R::Interval:
      // The negated form refuses NaN as well as 0 and below, since comparisons with NaN are false.
      if (!(v > 0)) return s.str() + " is not above 0";
      break;
    default:
      // Covers damage, amount and factor, for which 0 is fine.
      if (v < 0) return s.str() + " is negative";
  }
  return {};
}

// The bonus of a formula code as the turrets compute it, in single precision; nullopt for no
// bonus (an unknown code, or a division by zero).
std::optional<float> Formula(int code, float L, float B, float T) {
  switch (code) {
    case 0: {
      // Apart from rounding this is -L * T, held at 0 from below. With B = 10 and L = 2, T = 1
      // gives -2 and so 0, while T = -1 gives 2.
      float v = (B - L * T) - B;
      return v < 0 ? 0 : v;
    }
    case 1:
      return (L - 1) * T;
    case 2:
      // With B = 10, T = 1.5 and L = 2 this is 15 * 1 - 10 = 5.
      return (B * T) * (L - 1) - B;
    case 3:
      if (L * T == 0) return std::nullopt;
      return B / (L * T);
    default:
      return std::nullopt;
  }
}

// The three source tables with lookups that fold an absent cell and an unparsable one into the
// same nullopt. A table the input lacks stays default-constructed.
struct Tables {
  ReaderXmlJson::Table info, merge, levelup;
  std::optional<float> Float(const ReaderXmlJson::Table& t, const std::string& id, const std::string& attr) const {
    auto c = t.Find(id, attr);
    return c ? ReaderXmlJson::ParseFloat(*c) : std::nullopt;
  }
  std::optional<int> Int(const ReaderXmlJson::Table& t, const std::string& id, const std::string& attr) const {
    auto c = t.Find(id, attr);
    return c ? ReaderXmlJson::ParseInt(*c) : std::nullopt;
  }
  std::string Text(const ReaderXmlJson::Table& t, const std::string& id, const std::string& attr) const {
    // An absent cell reads as an empty text, which matches none of the names in KindValues, so the
    // row then grants no bonus.
    return std::string(t.Find(id, attr).value_or(""));
  }

  // The merge bonus of `value` at merge level L (0 below level 2 or when the row grows another).
  float MergeBonus(int kind, const std::string& value, float base, int L) const {
    // MergeInfo and LevelupInfo are looked up by kind alone, unlike TurretInfo, whose ids also
    // include the level.
    std::string id = std::to_string(kind);
    if (L < 2 || Text(merge, id, "MergeParam01") != value) return 0;
    auto code = Int(merge, id, "formula01");
    auto T = Float(merge, id, "value00");
    if (!code || !T) return 0;
    return Formula(*code, static_cast<float>(L), base, *T).value_or(0);
  }

  // The SP bonus of `value` at SP level L: the second formula counts when both name it.
  float SpBonus(int kind, const std::string& value, float base, float mergeBonus, int L) const {
    std::string id = std::to_string(kind);
    if (L < 2) return 0;
    float bonus = 0;
    // Sets the bonus instead of adding to it, so a second formula for the same value replaces the
    // first. If the formula gives no bonus, the earlier one stays.
    auto apply = [&](const char* code, const char* name, const char* t, float B) {
      if (Text(levelup, id, name) != value) return;
      auto c = Int(levelup, id, code);
      auto T = Float(levelup, id, t);
      if (!c || !T) return;
      if (auto b = Formula(*c, static_cast<float>(L), B, *T)) bonus = *b;
    };
    apply("formula00", "LvUpParam00", "value00", base);
    auto second = Int(levelup, id, "formula01");
    // A code of -1 or an absent one means no second formula. Its base includes the merge bonus:
    // base 10 with a merge bonus of 5 is fed in as 15.
    if (second && *second != -1) apply("formula01", "LvUpParam01", "value01", base + mergeBonus);
    return bonus;
  }
};

}  // namespace

std::vector<LintFault> LintKindValues(const CellTables& tables) {
  std::vector<LintFault> faults;
  Tables t;
  auto load = [&](const char* name, ReaderXmlJson::Table& into) {
    auto it = tables.find(name);
    if (it != tables.end()) into = ReaderXmlJson::BuildTable(it->second);
  };
  load("TurretInfo", t.info);
  load("MergeInfo", t.merge);
  load("LevelupInfo", t.levelup);
  for (const auto& [kindId, values] : KindValues()) {
    const int kind = kindId;  // a plain copy: lambdas below cannot capture a structured binding
    for (int level = 1; level <= 12; ++level) {
      // Each kind owns twelve consecutive ids: kind 7 at level 3 is 6 * 12 + 3 = 75.
      std::string id = std::to_string((kind - 1) * 12 + level);
      for (const KindValue& kv : values) {
        auto base = t.Float(t.info, id, kv.name);
        if (!base) continue;
        std::string what = std::string("kind ") + std::to_string(kind) + " " + RoleName(kv.role) + " ";
        // A base already out of range gets one fault, and its totals are not tried.
        if (std::string m = Misfit(kv.role, *base); !m.empty()) {
          faults.push_back({"TurretInfo", id, kv.name, what + m});
          continue;
        }
        // The bonuses grow or shrink steadily with the level, so levels 1 and 10 bound them.
        auto totalFault = [&]() -> std::string {
          // Tries the pairs (1,1), (1,10), (10,1) and (10,10) and stops at the first misfit, so a
          // cell gives at most one fault. Level 1 grants no bonus, which makes (1,1) the bare base
          // value.
          for (int mergeLevel : {1, 10})
            for (int spLevel : {1, 10}) {
              float mb = t.MergeBonus(kind, kv.name, *base, mergeLevel);
              // The sum is done in single precision with the bonuses added first; another order
              // could round differently near a limit.
              float total = (mb + t.SpBonus(kind, kv.name, *base, mb, spLevel)) + *base;
              if (std::string m = Misfit(kv.role, total); !m.empty())
                return "total " + m + " at merge level " + std::to_string(mergeLevel) + " and SP level " +
                       std::to_string(spLevel);
            }
          return {};
        };
        if (std::string m = totalFault(); !m.empty()) faults.push_back({"TurretInfo", id, kv.name, what + m});
      }
    }
  }
  return faults;
}

}  // namespace tddata
