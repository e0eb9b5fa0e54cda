/*
 * Checks the box-item records and three GameData files of a resource root and gathers what it
 * finds as faults. LintItemContent decides whether there is anything to check, then a Checker
 * loads the four item folders, tests the records one by one, then each folder as a set, then the
 * GameData files. Loading comes first because the later checks see just the records the reader
 * accepted; a refused file has been reported by then. The findings collect in one result that Run
 * moves out, so a Checker serves a single Run. AddItemContentLint passes the result on as appended
 * faults and printed lines.
 */
#include "tools/td-data/ItemContentLint.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "core/Etc.h"
#include "core/GameManager.h"
#include "core/QK/GameHelper/Item.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;
using QK::GameHelper::Item;

namespace tddata {

namespace {

// The box system's four item folders (one record per asset) and the names it opens boxes by.
constexpr std::string_view kBasic = "BoxItems/Basic";
constexpr std::string_view kShop = "BoxItems/Shop";
constexpr std::string_view kPvp = "BoxItems/Pvp";
constexpr std::string_view kTurret = "BoxItems/Turret";
// Turret numbers run 1..63, and the turret folder must hold exactly one record for each.
constexpr int kTurretKinds = 63;
// Pack kinds run 1..12, and the shop folder must hold exactly one record of each ItemType in that
// range.
constexpr int kShopKinds = 12;
const char* const kBasicBoxes[] = {"Freepack",     "heropack",    "championpack", "StarRankpack",
                                   "Platinumpack", "Diamondpack", "Masterpack"};
// The limited offers, one a day in this order; each is the first shop record whose id contains it.
const char* const kLimitedOffers[] = {"specialpack_1box",    "specialpack_2box",   "specialpack_3box",
                                      "AddRubyGold_1",       "specialpack_4box",   "specialpack_5box",
                                      "specialpack_6box",    "AddRubyGold_2",      "platinumpack_ package",
                                      "diamondpack_package", "masterpack_package", "specialpack_7box"};
// PvP boxes by their exact ids and the type each must carry.
const std::pair<const char*, int> kPvpBoxes[] = {{"PvpBronzepack", 2}, {"PvpSilverpack", 3}, {"PvpGoldpack", 4}};
// Shop kinds whose content names a turret by a key that must be present (a draw key may be absent).
const std::map<int, std::vector<const char*>> kNamedTurretKeys = {{2, {"Legend_1", "Epic_1", "Rare_0", "Rare_2"}},
                                                                  {3, {"Legend_1", "Epic_1", "Rare_0"}},
                                                                  {5, {"Legend_1", "Epic_1"}},
                                                                  {6, {"Legend_1", "Epic_1", "Rare_0", "Rare_2"}}};
// The line count the bullet-centre file must have, taken after Lines has dropped one final line
// end.
constexpr int kBulletCentres = 63;

// An accepted item together with where it came from, since the faults about a record need both the
// file and the id.
struct Record {
  std::string file;  // relative to the root, as faults name it
  Item item;
};

// Reads the whole file unchanged; binary mode keeps any "\r\n", which Lines deals with later. An
// empty file gives an empty string, and nullopt means it could not be opened.
std::optional<std::string> ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A decimal integer within 32 bits: an optional "-" and digits.
bool DecimalInt(std::string_view s) {
  size_t start = !s.empty() && s.front() == '-' ? 1 : 0;
  // Refuses an empty text (0 == 0) and a lone "-" (1 == 1).
  if (start == s.size()) return false;
  for (size_t i = start; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  int v = 0;
  // The digits may still be too many: "2147483648" is out of range here and refused, while
  // "-2147483648" passes. Callers rely on this, because std::stoi would throw on an overflowing
  // text.
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A non-negative decimal fraction with a point: "1", "0.7", "12.25".
bool DecimalFraction(std::string_view s) {
  size_t dot = s.find('.');
  // Without a point, substr(0, npos) makes the whole text the integer part. With one, both sides
  // need digits, so ".5" and "5." fail, and "1.2.3" fails because its second part is "2.3".
  std::string_view whole = s.substr(0, dot), part = dot == std::string_view::npos ? "" : s.substr(dot + 1);
  auto digits = [](std::string_view d) {
    return !d.empty() && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(whole) || (dot != std::string_view::npos && !digits(part))) return false;
  // The shape alone is not enough: a long run of digits can exceed the range of a float, so the
  // value must also parse and be finite.
  auto v = Etc::TryFloatPaser(s);
  return v && std::isfinite(*v);
}

// Counts UTF-8 characters by stepping from lead byte to lead byte; nullopt means a malformed
// sequence. The bytes C3 A9 count as one: C3 >> 5 is 6, so the length is 2, and A9 >> 6 is 2, a
// proper continuation byte. An empty text gives 0.
std::optional<size_t> CodePoints(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Length 0 marks a byte that cannot start a character. The size test catches a sequence cut
    // off at the end and keeps the loop below from reading past the text.
    if (len == 0 || i + len > s.size()) return std::nullopt;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return std::nullopt;
    i += len;
  }
  return n;
}

// Lines of a text file: "\r\n" read as "\n", and one final line end is not an extra empty line.
std::vector<std::string> Lines(std::string text) {
  std::vector<std::string> out;
  // Drops the single final line end, so "a\n" is one line and "\n" alone is none.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (text.empty()) return out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  // std::getline yields no line after a last "\n", so an empty last line is added by hand: "a\n\n"
  // is "a\n" by now, getline gives "a", and this adds "".
  if (text.back() == '\n') out.push_back("");
  return out;
}

// Collects the record ids of a table, which the cells carry in ColumnKey. A table that is absent
// gives an empty set, which the checks take as nothing to compare with.
std::set<std::string> RecordIds(const CellTables& tables, const char* table) {
  std::set<std::string> ids;
  if (auto it = tables.find(table); it != tables.end())
    for (const auto& c : it->second) ids.insert(c.ColumnKey);
  return ids;
}

// Holds the state of one lint run. It keeps a reference to the tables, so they must outlive it.
class Checker {
 public:
  Checker(const fs::path& root, const CellTables& tables) : root_(root), tables_(tables) {
    textKeys_ = RecordIds(tables, "RandomText");
    // Settles where icon problems go: with a Sprite folder they are faults, without one they are
    // warnings.
    hasArt_ = fs::is_directory(root / "Sprite");
  }

  ItemLintResult Run() {
    // Folder also reports unreadable files and bad text maps, so those faults come before the ones
    // from the checks below.
    auto basic = Folder(kBasic), shop = Folder(kShop), pvp = Folder(kPvp), turret = Folder(kTurret);
    // Reported once here; Common then skips the TextKey lookup, which would otherwise fault each
    // item that has one.
    if (textKeys_.empty()) Fault("RandomText", "", "", "no records to check the items' TextKey against");
    for (auto* list : {&basic, &shop, &pvp, &turret})
      for (const auto& r : *list) Common(r);
    Basic(basic);
    Shop(shop);
    Pvp(pvp);
    Turrets(turret);
    GameData();
    // A returned member is not moved by itself, so without std::move the lists would be copied.
    // Afterwards out_ no longer holds the results.
    return std::move(out_);
  }

 private:
  void Fault(std::string table, std::string record, std::string attribute, std::string message) {
    out_.faults.push_back({std::move(table), std::move(record), std::move(attribute), std::move(message)});
  }
  // Files the fault under the record's own file and ItemID, as opposed to folder-wide faults,
  // which name the folder.
  void Fault(const Record& r, std::string attribute, std::string message) {
    Fault(r.file, r.item.ItemID, std::move(attribute), std::move(message));
  }

  // Reads every asset of a folder, in the order the box system reads them, with the game's own reader.
  std::vector<Record> Folder(std::string_view folder) {
    std::vector<Record> records;
    std::string name(folder);
    // With an error_code a missing folder does not throw when it is opened; it ends up in the same
    // fault as an empty one.
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(root_ / name, ec))
      if (e.is_regular_file()) files.push_back(e.path());
    if (ec || files.empty()) {
      Fault(name, "", "", "no item assets");
      return records;
    }
    // Directory iteration has no defined order. Sorting makes the order of records fixed, which
    // matters because Shop takes the first match and Pvp the last.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
      std::string file = name + "/" + path.filename().string();
      if (path.extension() != ".json") {
        Fault(file, "", "", "not a .json item asset; the box system would still try to read it as one");
        continue;
      }
      auto text = ReadText(path);
      // The false argument turns exceptions off: bad JSON comes back as a discarded value, tested
      // on the next line.
      auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
      if (!text || doc.is_discarded()) {
        Fault(file, "", "", text ? "not JSON" : "cannot be read");
        continue;
      }
      Record r{file, {}};
      // Must exist before FromJson runs, since the name of the refused member is picked out of the
      // log lines captured meanwhile.
      eng::LogCapture log;
      if (!r.item.FromJson(*text)) {
        // The reader names the member it refused.
        std::string attribute, message = "not an item record";
        for (const auto& l : log.lines()) {
          static constexpr std::string_view kMember = "the member ";
          if (auto at = l.text.find(kMember); at != std::string::npos) {
            size_t from = at + kMember.size();
            // Takes the word after the marker up to the next space: a line containing "the member
            // Price has" gives "Price". If no space follows, substr runs to the end of the line.
            // With several such lines the last one counts.
            attribute = l.text.substr(from, l.text.find(' ', from) - from);
            message = "has the wrong type for an item record";
          }
        }
        // The reader refused the record, so the id for the fault is taken from the JSON itself
        // when it has a text ItemID.
        if (doc.is_object() && doc.contains("ItemID") && doc["ItemID"].is_string())
          Fault(file, doc["ItemID"].get<std::string>(), attribute, message);
        else
          Fault(file, "", attribute, message);
        continue;
      }
      // Maps needs the raw JSON next to the parsed item, because the item no longer shows dropped
      // or repeated entries.
      Maps(r, doc);
      records.push_back(std::move(r));
    }
    return records;
  }

  // The reader keeps the shorter of the two lists and the last of repeated keys: both lose data silently.
  void Maps(const Record& r, const nlohmann::json& doc) {
    for (const char* field : {"_itemData", "UserData"}) {
      auto it = doc.find(field);
      // An absent or differently shaped map is passed over here, as the reader has already
      // accepted the record.
      if (it == doc.end() || !it->is_object()) continue;
      auto keys = it->find("m_keys"), values = it->find("m_values");
      if (keys == it->end() || values == it->end()) continue;
      if (keys->size() != values->size())
        Fault(r, field,
              "m_keys has " + std::to_string(keys->size()) + " entries but m_values " + std::to_string(values->size()));
      // The reader looks only at the pairs it keeps, so the extra entries get their type checked here.
      for (const auto* list : {&*keys, &*values})
        for (const auto& e : *list)
          if (!e.is_string()) Fault(r, field, "the entry " + e.dump() + " is not a text");
      // insert reports false for a key seen before, so a key present three times gives two faults.
      std::set<std::string> seen;
      for (const auto& k : *keys)
        if (k.is_string() && !seen.insert(k.get<std::string>()).second)
          Fault(r, field, "the key " + k.dump() + " comes twice");
    }
    // These checks use the parsed map, so they see just the pairs the reader kept. "Percent" may
    // be a fraction such as "0.7"; the other keys, TextKey and SaleImg included, must be whole
    // numbers, so "1.5" is a fault there.
    for (const auto& [key, value] : r.item.ItemData()) {
      if (key == "Percent") {
        if (!DecimalFraction(value))
          Fault(r, key, "\"" + value + "\" is not a non-negative decimal fraction such as 0.25");
      } else if (!DecimalInt(value)) {
        Fault(r, key, "\"" + value + "\" is not a decimal integer");
      }
    }
  }

  void Common(const Record& r) {
    const auto& data = r.item.ItemData();
    // An item without a TextKey passes; the key is tested against the table only when it is
    // present.
    if (auto t = data.find("TextKey"); t != data.end() && !textKeys_.empty() && !textKeys_.count(t->second))
      Fault(r, "TextKey", t->second + " is not a RandomText record");
    Icon(r);
  }

  // The box picture is the icon path without ".png" and without its first character, a PNG in the root.
  void Icon(const Record& r) {
    std::string path = r.item.IconPath, message;
    // Removes ".png" wherever it stands, not just at the end. For example "/Sprite/Box/a.png"
    // becomes "/Sprite/Box/a", then "Sprite/Box/a" once the first character goes, and the file
    // looked for is Sprite/Box/a.png under the root.
    for (size_t at; (at = path.find(".png")) != std::string::npos;) path.erase(at, 4);
    if (!path.empty()) path.erase(0, 1);
    // Tests the original IconPath, since the shortened path can be empty for other reasons. The
    // safety test comes before the disk lookup, so a refused path is never joined to the root.
    if (r.item.IconPath.empty()) {
      message = "is empty: the box has no picture";
    } else if (!eng::Resources::IsSafePath(path)) {
      message = "\"" + r.item.IconPath + "\" is not a safe resource path";
    } else if (std::error_code ec; !fs::is_regular_file(root_ / (path + ".png"), ec)) {
      message = "\"" + r.item.IconPath + "\" names " + path + ".png, which is not in the resources";
    } else {
      return;
    }
    // Built by hand because Fault writes to the faults list only, and this one may belong to the
    // warnings.
    LintFault f{r.file, r.item.ItemID, "IconPath", message};
    (hasArt_ ? out_.faults : out_.warnings).push_back(std::move(f));
  }

  // Tests presence alone; the format of the value has been checked in Maps.
  void NeedKey(const Record& r, const char* key) {
    if (!r.item.ItemData().count(key)) Fault(r, key, "missing");
  }

  void Basic(const std::vector<Record>& basic) {
    for (const auto& r : basic) NeedKey(r, "Percent");
    for (const char* name : kBasicBoxes) {
      // A box name matches anywhere in the id, with case respected, so one record can satisfy
      // several names.
      bool found = std::any_of(basic.begin(), basic.end(),
                               [&](const Record& r) { return r.item.ItemID.find(name) != std::string::npos; });
      // With no records at all, Folder has already reported the folder or each of its files, so
      // the names are not reported on top.
      if (!found && !basic.empty())
        Fault(std::string(kBasic), name, "ItemID", "no basic record's id contains the box name the game opens");
    }
  }

  void Shop(const std::vector<Record>& shop) {
    if (shop.empty()) return;
    std::map<int, int> kinds;
    for (const auto& r : shop) {
      // Counts out-of-range types too; they get their own fault and do not affect the loop over
      // 1..12.
      ++kinds[r.item.ItemType];
      if (r.item.ItemType < 1 || r.item.ItemType > kShopKinds)
        Fault(r, "ItemType", std::to_string(r.item.ItemType) + " is not a pack kind 1.." + std::to_string(kShopKinds));
    }
    for (int k = 1; k <= kShopKinds; ++k) {
      // Indexing creates a zero for a kind never seen, so a missing kind (0) and a doubled one (2)
      // take the same path.
      if (kinds[k] != 1)
        Fault(std::string(kShop), "", "ItemType",
              "pack kind " + std::to_string(k) + " has " + std::to_string(kinds[k]) + " records, not one");
    }
    // The pack's content comes from the first record of its kind.
    std::set<int> done;
    for (const auto& r : shop) {
      // Later records of a kind are skipped, so a key missing from a duplicate gives no fault; the
      // duplicate itself was reported above.
      if (!done.insert(r.item.ItemType).second) continue;
      // Kinds without a row in kNamedTurretKeys have no required turret keys.
      if (auto keys = kNamedTurretKeys.find(r.item.ItemType); keys != kNamedTurretKeys.end())
        for (const char* key : keys->second) NeedKey(r, key);
    }
    for (const char* offer : kLimitedOffers) {
      // Takes the first match in sorted file order; a later record containing the same offer id is
      // not looked at.
      auto it = std::find_if(shop.begin(), shop.end(),
                             [&](const Record& r) { return r.item.ItemID.find(offer) != std::string::npos; });
      if (it == shop.end()) {
        Fault(std::string(kShop), offer, "ItemID", "no shop record's id contains the limited offer's id");
        continue;
      }
      NeedKey(*it, "OrijinPrice");
      NeedKey(*it, "SaleImg");
    }
  }

  void Pvp(const std::vector<Record>& pvp) {
    if (pvp.empty()) return;
    for (const auto& r : pvp) NeedKey(r, "Percent");
    for (const auto& box : kPvpBoxes) {
      const auto& name = box.first;
      const auto& type = box.second;
      // The PvP box opened by its id is the last record with exactly that id.
      auto it = std::find_if(pvp.rbegin(), pvp.rend(), [&](const Record& r) { return r.item.ItemID == name; });
      // The search runs backwards, so rend means no match. Only the record found has its type
      // compared, not earlier ones with the same id.
      if (it == pvp.rend())
        Fault(std::string(kPvp), name, "ItemID", "no PvP record has this id");
      else if (it->item.ItemType != type)
        Fault(*it, "ItemType", std::to_string(it->item.ItemType) + ", not " + std::to_string(type));
    }
  }

  void Turrets(const std::vector<Record>& turrets) {
    if (turrets.empty()) return;
    // Maps the turret number, kept as text, to its SkillGrade. Values that fail DecimalInt are
    // left out, so std::stoi cannot throw.
    std::map<std::string, int> grade;
    if (auto it = tables_.find("SkillInfo"); it != tables_.end())
      for (const auto& c : it->second)
        if (c.RowKey == "SkillGrade" && DecimalInt(c.Value)) grade[c.ColumnKey] = std::stoi(c.Value);
    // One fault stands for the whole table; the check for a turret without a grade below is then
    // off.
    if (grade.empty()) Fault("SkillInfo", "", "SkillGrade", "no grades to check the turret items against");
    std::map<int, int> seen;
    for (const auto& r : turrets) {
      const std::string& id = r.item.ItemID;
      // Cuts the seven-character prefix: "Turruet12" gives "12". An id without the prefix gives an
      // empty text, which becomes 0 on the next line and is refused.
      std::string number = id.rfind("Turruet", 0) == 0 ? id.substr(7) : "";
      int n = DecimalInt(number) && number[0] != '-' ? std::stoi(number) : 0;
      // "Turruet05" would read as 5, yet the grade is looked up by text and "05" would miss it, so
      // a leading zero is refused.
      if (n < 1 || n > kTurretKinds || number[0] == '0') {
        Fault(r, "ItemID",
              "not \"Turruet\" and a turret number 1.." + std::to_string(kTurretKinds) +
                  " without leading zeros; box draws name turrets by this id");
      } else {
        // Only well-formed ids are counted, so a misspelt one brings a second fault below for the
        // number it leaves without a record.
        ++seen[n];
        auto g = grade.find(number);
        if (g != grade.end() && g->second != r.item.ItemType)
          Fault(r, "ItemType",
                std::to_string(r.item.ItemType) + " differs from the turret's SkillGrade " + std::to_string(g->second));
        else if (g == grade.end() && !grade.empty())
          Fault(r, "ItemType", "the turret has no SkillGrade in SkillInfo");
      }
      if (r.item.Price <= 0)
        Fault(r, "Price", std::to_string(r.item.Price) + ": surplus copies of this grade would pay nothing");
      NeedKey(r, "Percent");
    }
    // Finds both gaps and duplicates: seen[n] is 0 for a number without a record and 2 for one
    // used twice.
    for (int n = 1; n <= kTurretKinds; ++n)
      if (seen[n] != 1)
        Fault(std::string(kTurret), "Turruet" + std::to_string(n), "ItemID",
              std::to_string(seen[n]) + " records with this id, not one");
  }

  void GameData() {
    // The three files are checked independently; a missing one is reported and the next is still
    // read.
    std::string maps = std::string(GameManager::kPvpMapsResource) + ".json";
    if (auto text = ReadText(root_ / maps); !text) {
      Fault(maps, "", "", "missing");
    } else {
      auto j = nlohmann::json::parse(*text, nullptr, false);
      // Broken JSON also ends here, because a discarded value is not an array.
      if (!j.is_array() || j.size() != 7) {
        Fault(maps, "", "", "not a list of seven map names");
      } else {
        for (size_t i = 0; i < j.size(); ++i) {
          std::string entry = "entry " + std::to_string(i + 1);
          // An entry that is not a text becomes empty and is refused by the next test, while the
          // fault prints the entry as it stands in the JSON.
          std::string name = j[i].is_string() ? j[i].get<std::string>() : "";
          // A slash is refused because each map is looked up as a file directly inside PvpMap.
          if (name.empty() || name.find('/') != std::string::npos || !eng::Resources::IsSafePath(name)) {
            Fault(maps, entry, "", j[i].dump() + " is not a plain resource name");
          } else if (std::error_code ec; !fs::is_regular_file(root_ / "PvpMap" / (name + ".txt"), ec)) {
            Fault(maps, entry, "", "PvpMap/" + name + " is not in the resources");
          }
        }
      }
    }

    std::string names = std::string(GameManager::kAiNamesResource) + ".txt";
    if (auto text = ReadText(root_ / names); !text) {
      Fault(names, "", "", "missing");
    } else {
      auto lines = Lines(*text);
      if (lines.empty()) Fault(names, "", "", "no names for the computer opponent");
      for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        // The limit counts characters, not bytes: a name of three Hangul syllables takes nine
        // bytes and counts as 3. An empty line counts 0 and is a fault.
        auto points = CodePoints(l);
        bool separator = std::any_of(l.begin(), l.end(), [](char ch) {
          // Where char is signed, bytes from 0x80 up are negative and would pass as below 0x20;
          // the cast keeps non-ASCII letters from being taken for control characters.
          auto c = static_cast<unsigned char>(ch);
          return c < 0x20 || c == 0x7F || ch == ',' || ch == '|';
        });
        if (!points || *points < 1 || *points > GameManager::kMaxMatchNameLength || separator)
          Fault(names, "line " + std::to_string(i + 1), "",
                "\"" + l + "\" is not a name of 1.." + std::to_string(GameManager::kMaxMatchNameLength) +
                    " characters without \",\", \"|\" or control characters");
      }
    }

    std::string centres = std::string(GameManager::kBulletCenterResource) + ".txt";
    if (auto text = ReadText(root_ / centres); !text) {
      Fault(centres, "", "", "missing");
    } else {
      auto lines = Lines(*text);
      // A wrong count does not end the check; the lines that are there are still tested.
      if (lines.size() != kBulletCentres)
        Fault(centres, "", "", std::to_string(lines.size()) + " lines, not " + std::to_string(kBulletCentres));
      for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        // Exactly one comma may stand in the line, with a finite number on each side: "1.5,2"
        // passes, "1,2,3" and "1.5" do not.
        size_t comma = l.find(',');
        auto number = [](std::string_view s) {
          auto v = Etc::TryFloatPaser(s);
          return v && std::isfinite(*v);
        };
        if (comma == std::string::npos || l.find(',', comma + 1) != std::string::npos ||
            !number(std::string_view(l).substr(0, comma)) || !number(std::string_view(l).substr(comma + 1)))
          Fault(centres, "line " + std::to_string(i + 1), "", "\"" + l + "\" is not \"x,y\" of two finite numbers");
      }
    }
  }

  fs::path root_;
  const CellTables& tables_;
  std::set<std::string> textKeys_;
  bool hasArt_ = false;
  ItemLintResult out_;
};

}  // namespace

ItemLintResult LintItemContent(const fs::path& resourceRoot, const CellTables& tables) {
  std::error_code ec;
  // Either folder is enough to run all checks, so a root with GameData alone gets a "no item
  // assets" fault for each of the four item folders.
  if (!fs::is_directory(resourceRoot / "BoxItems", ec) && !fs::is_directory(resourceRoot / "GameData", ec)) {
    ItemLintResult skipped;
    skipped.skipped = true;
    return skipped;
  }
  return Checker(resourceRoot, tables).Run();
}

void AddItemContentLint(const fs::path& resourceRoot, const CellTables& tables, std::vector<LintFault>& faults,
                        std::ostream& warn) {
  auto result = LintItemContent(resourceRoot, tables);
  // A skipped result has empty lists, so this note is then all that is written.
  if (result.skipped)
    warn << "note: " << resourceRoot.string() << " has no BoxItems or GameData; their checks skipped\n";
  for (auto& w : result.warnings) warn << "warning: " << w.ToString() << "\n";
  if (!result.warnings.empty())
    warn << "warning: the resources have no Sprite folder yet, so missing icons do not fail the lint\n";
  // Appends after whatever the caller already collected. Warnings are only printed and never join
  // the faults.
  faults.insert(faults.end(), result.faults.begin(), result.faults.end());
}

}  // namespace tddata
