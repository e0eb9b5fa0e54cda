/*
 * Checks map and schedule texts and collects every problem as a message instead of stopping at the
 * first, except where a broken head leaves nothing to measure against. LintBattleContent first
 * gathers the monster and boss keys from the tables, then reads each resource and passes its text
 * to LintMapText or LintScheduleText. Their messages are wrapped into faults that carry the
 * resource name. The small parsers at the top accept a field only if all of it is a number.
 */
#include "tools/td-data/BattleContentLint.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Split.h"

namespace fs = std::filesystem;

namespace tddata {

namespace {

// from_chars takes no leading space or plus sign, so " 3" and "+3" fail, as do "3x" and values too
// large for an int.
bool Int(const std::string& s, int& v) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool Decimal(const std::string& s, float& v) {
  if (s.empty()) return false;
  // from_chars alone would also take "1e3", "inf" and "nan"; this filter leaves only digits,
  // points and minus signs. "1.5.2" passes it but fails below, because parsing stops before the
  // end.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(v);
}

bool Cells(const std::string& section, const char* what, std::vector<std::pair<int, int>>& out,
           std::vector<std::string>& faults) {
  auto items = eng::Split(section, '|');
  bool ok = true;
  // Item 0, the text before the first '|', is skipped unchecked, so the item numbers in the
  // messages start at 1.
  for (size_t i = 1; i < items.size(); ++i) {
    auto xy = eng::Split(items[i], ',');
    int x = 0, y = 0;
    if (xy.size() != 2 || !Int(xy[0], x) || !Int(xy[1], y)) {
      // A bad item is reported and left out of the list. In a path this can bring a second
      // message, since its neighbours then look disconnected.
      faults.push_back(std::string(what) + " item " + std::to_string(i) + " is not x,y: \"" + items[i] + "\"");
      ok = false;
      continue;
    }
    out.push_back({x, y});
  }
  return ok;
}

std::string Cell(std::pair<int, int> c) { return "(" + std::to_string(c.first) + "," + std::to_string(c.second) + ")"; }

std::optional<std::string> ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// Uses section 0 for the size, 1 for the turret tiles and 3 for the path; section 2 only has to
// exist. The path is walked before the tiles because the tile checks need the complete set of path
// cells.
std::vector<std::string> LintMapText(const std::string& text) {
  std::vector<std::string> faults;
  auto sections = eng::Split(text, '@');
  if (sections.size() < 4) {
    faults.push_back("fewer than four sections");
    return faults;
  }
  auto size = eng::Split(sections[0], ',');
  int lx = 0, ly = 0;
  if (size.size() != 2 || !Int(size[0], lx) || !Int(size[1], ly) || lx < 2 || ly < 1 || lx > 64 || ly > 64) {
    faults.push_back("board size \"" + sections[0] + "\" is not lenX,lenY with lenX 2..64 and lenY 1..64");
    // Without a valid size there is no grid to test the cells against, so the check ends here.
    return faults;
  }
  std::vector<std::pair<int, int>> tiles, path;
  Cells(sections[1], "turret tile", tiles, faults);
  Cells(sections[3], "path", path, faults);
  auto inside = [&](std::pair<int, int> c) { return c.first >= 0 && c.second >= 0 && c.first < lx && c.second < ly; };
  std::set<std::pair<int, int>> onPath, seenTiles;
  for (size_t i = 0; i < path.size(); ++i) {
    if (!inside(path[i])) faults.push_back("path cell " + Cell(path[i]) + " is outside the grid");
    if (!onPath.insert(path[i]).second) faults.push_back("path cell " + Cell(path[i]) + " comes twice");
    if (i > 0) {
      // Sum of the column and row steps: (2,3) to (3,3) gives 1 and is fine, the diagonal (2,3) to
      // (3,4) gives 2 and is a break. A cell repeated at once gives 0, so it is reported both as a
      // duplicate and as a break.
      int d = std::abs(path[i].first - path[i - 1].first) + std::abs(path[i].second - path[i - 1].second);
      if (d != 1) faults.push_back("path breaks between " + Cell(path[i - 1]) + " and " + Cell(path[i]));
    }
  }
  // Effects place themselves at random path points that need a path of at least eight cells.
  if (path.size() < 8) faults.push_back("the path has " + std::to_string(path.size()) + " cells, at least 8 needed");
  if (tiles.empty()) faults.push_back("no turret tile");
  for (auto c : tiles) {
    if (!inside(c)) faults.push_back("turret tile " + Cell(c) + " is outside the grid");
    if (onPath.count(c)) faults.push_back("turret tile " + Cell(c) + " is on the path");
    if (!seenTiles.insert(c).second) faults.push_back("turret tile " + Cell(c) + " is listed twice");
  }
  return faults;
}

// Walks the fields after the head, with expectKey flipping between key and delay. The first empty
// field ends the schedule. A null `bossKeys` turns off the boss check; the contents of the head
// fields are not checked.
std::vector<std::string> LintScheduleText(const std::string& text, size_t headFields, const std::set<int>& mobKeys,
                                          const std::set<int>* bossKeys) {
  std::vector<std::string> faults;
  // Line ends are stripped first, or a last delay such as "1.5\n" would fail as a number.
  std::string body = text;
  while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
  auto f = eng::Split(body, ',');
  if (f.size() < headFields) {
    faults.push_back("fewer than " + std::to_string(headFields) + " head fields");
    return faults;
  }
  bool expectKey = true;
  int entries = 0, lastKey = -1;
  size_t i = headFields;
  for (; i < f.size(); ++i) {
    if (f[i].empty()) break;
    if (expectKey) {
      int k = 0;
      if (!Int(f[i], k))
        faults.push_back("field " + std::to_string(i) + " is not a monster key: \"" + f[i] + "\"");
      else if (!mobKeys.count(k))
        faults.push_back("monster key " + f[i] + " (field " + std::to_string(i) + ") is not in MobInfo");
      lastKey = k;
    } else {
      float d = 0;
      if (!Decimal(f[i], d) || d < 0)
        faults.push_back("field " + std::to_string(i) + " is not a delay in seconds: \"" + f[i] + "\"");
      ++entries;
    }
    expectKey = !expectKey;
  }
  // expectKey is false here only if the walk stopped right after a key. With four head fields,
  // "a,b,c,d,7,1.5,8" reads key 7, delay 1.5 and key 8, then stops at i = 7, so f[i - 1] is the
  // lone "8".
  if (!expectKey)
    faults.push_back("the schedule ends with the key " + f[i - 1] +
                     " and no delay; that entry never spawns and "
                     "the stage end waits for it");
  // Here i is the empty field that ended the walk, or f.size() if there was none, in which case
  // this loop does not run. Further empty fields are accepted, and one message covers all later
  // text.
  for (size_t j = i + 1; j < f.size(); ++j)
    if (!f[j].empty()) {
      faults.push_back("text after the empty field that ends the schedule");
      break;
    }
  if (entries == 0) faults.push_back("no monster");
  // Skipped when the last key has no delay, since that was already reported above.
  if (bossKeys && expectKey && entries > 0 && !bossKeys->count(lastKey))
    faults.push_back("the last monster (" + std::to_string(lastKey) + ") is not a boss");
  return faults;
}

std::vector<LintFault> LintBattleContent(const fs::path& root, const CellTables& tables) {
  std::vector<LintFault> out;
  std::set<int> keys, bosses;
  {
    std::map<std::string, int> type;
    auto it = tables.find("MobInfo");
    if (it != tables.end())
      for (const auto& c : it->second) {
        // Each cell of MobInfo carries its monster's key in ColumnKey and the name of the field in
        // RowKey. The set folds the many cells of one monster into one key.
        int k = 0;
        if (!Int(c.ColumnKey, k)) continue;
        keys.insert(k);
        int t = 0;
        if (c.RowKey == "Type" && Int(c.Value, t) && t == 4) bosses.insert(k);
      }
    // With no keys, each well-formed monster key in the schedules is reported as unknown too; this
    // fault names the cause.
    if (keys.empty()) out.push_back({"MobInfo", "", "", "no monster keys to check the schedules against"});
  }
  // Lints one resource and returns its text so the caller can look further into it, or nothing if
  // the file could not be read. `head` and `needBoss` matter only for schedules.
  auto check = [&](const std::string& res, bool isMap, size_t head, bool needBoss) {
    fs::path p = root / (res + ".txt");
    auto text = ReadText(p);
    if (!text) {
      out.push_back({res, "", "", "missing"});
      return std::optional<std::string>{};
    }
    auto faults = isMap ? LintMapText(*text) : LintScheduleText(*text, head, keys, needBoss ? &bosses : nullptr);
    for (auto& f : faults) out.push_back({res, "", "", f});
    return text;
  };
  for (int n = 1; n <= 1000; ++n) {
    auto map = check("StageMap/" + std::to_string(n), true, 0, false);
    check("StageTable/" + std::to_string(n), false, 6, true);
    if (n == 1 && map) {
      // The merge tutorial points at tiles (3,3) and (4,3).
      auto sections = eng::Split(*map, '@');
      // The added bars give the first and last tile a delimiter on both sides, so "|3,3|" matches
      // a whole item and not part of "13,3" or "3,31".
      std::string tiles = sections.size() > 1 ? "|" + sections[1] + "|" : "";
      for (const char* c : {"|3,3|", "|4,3|"})
        if (tiles.find(c) == std::string::npos)
          out.push_back({"StageMap/1", "", "", std::string("the tutorial tile ") + (c + 1) + " is not a turret tile"});
    }
  }
  check("InfinityMap/1", true, 0, false);
  // The infinity schedule has four head fields and need not end with a boss, unlike the stage
  // schedules with six and the PvP schedules with seven.
  check("InfinityTable/1", false, 4, false);
  auto names = ReadText(root / "GameData" / "PvpMaps.json");
  if (!names) {
    out.push_back({"GameData/PvpMaps", "", "", "missing: the PvP map names cannot be checked"});
  } else {
    // Exceptions are turned off, so malformed JSON gives a discarded value, which is no array and
    // ends in the fault below.
    auto j = nlohmann::json::parse(*names, nullptr, false);
    if (!j.is_array() || j.size() != 7) {
      out.push_back({"GameData/PvpMaps", "", "", "not a list of seven map names"});
    } else {
      for (auto& n : j)
        if (n.is_string() && !n.get<std::string>().empty()) check("PvpMap/" + n.get<std::string>(), true, 0, false);
    }
  }
  for (int rank = 1; rank <= 20; ++rank)
    for (int v = 1; v <= 3; ++v) check("PvpTable/" + std::to_string(rank) + "-" + std::to_string(v), false, 7, true);
  return out;
}

}  // namespace tddata
