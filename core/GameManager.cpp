/*
 * Holds the state that scenes share and turns it into PvP match texts. Awake registers the one
 * instance and fills tables, map names, AI names and bullet centres, while turret grades arrive
 * later through LoadSkillGrades. PvpMyData draws the seed and monster table that PvpAiData then
 * reuses, so it should run first for both sides to share one match. Both write the comma-separated
 * form that ReadPvpData checks field by field. Profile data comes through PlayerInfo and platform
 * answers through CoreOnlineLink, with fallbacks where either is absent.
 */
#include "core/GameManager.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "core/CoreOnlineLink.h"
#include "core/Def.h"
#include "core/Etc.h"
#include "core/PlayerInfo.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "core/XmlLocalization.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

eng::Handle<GameManager> GameManager::_instance;

namespace {

// Rows are the grades 0..3 and columns the twelve levels. The rows open with 1, 2, 5 and 7 zeros,
// so the first real cost comes later for a higher grade.
constexpr int kItemCount[4][12] = {
    {0, 2, 4, 10, 20, 50, 100, 200, 400, 800, 1000, 2000},
    {0, 0, 2, 4, 10, 20, 50, 100, 200, 400, 800, 1000},
    {0, 0, 0, 0, 0, 2, 4, 10, 20, 50, 100, 300},
    {0, 0, 0, 0, 0, 0, 0, 2, 4, 10, 20, 50},
};
// The zeros sit in the same columns as in kItemCount, so a level that costs no copies costs no
// gold either; keep the two tables aligned.
constexpr int kLevelGold[4][12] = {
    {0, 5, 20, 50, 150, 400, 1000, 2000, 4000, 8000, 20000, 50000},
    {0, 0, 20, 50, 150, 400, 1000, 2000, 4000, 8000, 20000, 50000},
    {0, 0, 0, 0, 0, 400, 1000, 3000, 5000, 10000, 20000, 50000},
    {0, 0, 0, 0, 0, 0, 0, 1000, 20000, 30000, 50000, 100000},
};

// Tier thresholds: the tier is the highest whose threshold the rating reaches (tier 1 below 300).
constexpr int kRankThresholds[] = {300,  600,  1000,  1300,  1600,  2000,  2500,  3000,  3500, 4000,
                                   5000, 7000, 10000, 14000, 18000, 22000, 28000, 35000, 40000};

// The position is the language index and is cast straight to XmlLocalization::Language, so the
// order must match that enum. "en" must stay at 1, the fallback index in set_myLanguage.
constexpr std::string_view kLanguages[] = {"ko", "en", "ja", "zhs", "zht", "de", "it", "es",
                                           "fr", "id", "pt", "vi",  "tr",  "th", "ru", "hi"};

// The turret index bands of the four grades.
constexpr int kBandStart[4] = {0, 18, 36, 50};
// The ends are exclusive: grade 1 covers 18..35 and grade 3 covers 50..62. The smallest band has
// 13 turrets, more than the five that PvpAiData may draw from it.
constexpr int kBandEnd[4] = {18, 36, 50, 63};

// A strict decimal: an optional "-" and digits, nothing else, within 32 bits.
std::optional<int> StrictInt(std::string_view s) {
  // Eleven characters is the length of "-2147483648", the longest 32-bit value without padding.
  if (s.empty() || s.size() > 11) return std::nullopt;
  size_t digits = s.front() == '-' ? 1 : 0;
  if (digits == s.size()) return std::nullopt;
  // Refuses a leading "+", spaces and a second "-". Leading zeros pass, so "007" reads as 7.
  for (size_t i = digits; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Eleven digits such as "99999999999" pass the length test but overflow int, which from_chars
  // reports here.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// Empty fields are kept: "a,,b" gives three parts, a trailing separator adds an empty last part,
// and an empty text gives one empty part. ReadPvpData relies on this for its field count. The
// views point into the caller's text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}

// Code points of a UTF-8 text; nullopt when it is not valid UTF-8.
std::optional<size_t> CodePoints(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) {
    auto c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the sequence length: 0xEA shifted right by 4 is 0xE, so
    // three bytes. A continuation byte in lead position gives 0 and fails the text.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return std::nullopt;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return std::nullopt;
    i += len;
  }
  return n;
}

// A comma inside a name would shift every later field of the match text. Bytes from 0x80 up pass,
// so multi-byte characters are not affected.
bool HasControlOrSeparator(std::string_view s) {
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || ch == ',' || ch == '|') return true;
  }
  return false;
}

std::vector<int> DummyDeck() { return {0, 1, 2, 3, 4}; }

}  // namespace

GameManager* GameManager::Instance() { return _instance.get(); }

void GameManager::Awake() {
  for (int g = 0; g < 4; ++g)
    for (int l = 0; l < 12; ++l) {
      TurretItem_Count[g][l] = kItemCount[g][l];
      TurretLev_Gold[g][l] = kLevelGold[g][l];
    }
  // A second copy leaves before touching _instance or loading anything, so the first object keeps
  // its state.
  if (GameManager* other = _instance.get(); other && other != this) {
    eng::Destroy(gameObject());
    return;
  }
  _instance = this;
  // A game the player watches without touching (a battle, a box opening) must not let the screen sleep.
  eng::Application::SetKeepScreenOn(true);
  eng::Application::SetTargetFrameRate(kFrameRate);
  // Must come before SettingUiTurretCenter, which parses the bullet centre text loaded here.
  LoadEditorData();
  SettingUiTurretCenter();
  if (!gameObject()->parent()) eng::DontDestroyOnLoad(gameObject());
}

void GameManager::OnDestroy() {
  // A destroyed duplicate also gets here; the comparison keeps it from clearing the registration
  // of the live object.
  if (_instance.get() == this) _instance = nullptr;
}

void GameManager::LoadEditorData() {
  if (auto maps = eng::Resources::LoadJson(kPvpMapsResource); maps && maps->is_array()) {
    size_t i = 0;
    for (const auto& m : *maps) {
      if (i >= PvpMaps.size()) break;
      std::string name = m.is_string() ? m.get<std::string>() : std::string();
      // A map name becomes part of a resource path: one plain component only.
      if (name.empty() || name.find('/') != std::string::npos || !eng::Resources::IsSafePath(name)) {
        eng::Log::Error("GameManager : PvP map name {0} is not a plain resource name; skipped", m.dump());
        continue;
      }
      // The index advances only for an accepted name, so names after a skipped one move down a
      // slot and unused slots stay empty at the end. pvpMapIndex refers to these final positions.
      PvpMaps[i++] = std::move(name);
    }
    if (i != PvpMaps.size())
      eng::Log::Error("GameManager : {0} holds {1} usable map names, not 7", kPvpMapsResource, i);
  } else {
    eng::Log::Error("GameManager : {0} is missing or not a list of names", kPvpMapsResource);
  }
  if (auto names = eng::Resources::LoadText(kAiNamesResource)) {
    _AiNmaes = *names;
  } else {
    eng::Log::Error("GameManager : {0} is missing", kAiNamesResource);
  }
  if (auto centres = eng::Resources::LoadText(kBulletCenterResource)) {
    mTextAssetBulletCenter = *centres;
  } else {
    eng::Log::Warning("GameManager : {0} is missing", kBulletCenterResource);
  }
}

void GameManager::LoadSkillGrades() {
  for (int i = 0; i < Def::MAX_TURRET_COUNT; ++i) {
    // Table rows are keyed from 1 and turrets are indexed from 0: turret 0 reads row "1".
    int g = QK::XML::ReaderXmlJson::GetIntValue("SkillInfo", std::to_string(i + 1), "SkillGrade");
    if (g < 0 || g > 3) {
      eng::Log::Warning("GameManager : turret {0} has no grade 0..3 in SkillInfo ({1}); it reads as 0", i, g);
      g = 0;
    }
    mSkillGrades[i] = g;
  }
  gradesLoaded_ = true;
}

// Returns a reference, so writing through it changes the deck it refers to; copy it before
// resizing, as PvpMyData does. Any deck index other than 0 or 1 selects the third deck. Without a
// profile the shared fallback is reset on every call, so edits to it do not last.
std::vector<int>& GameManager::MyDeck() {
  PlayerInfo* p = PlayerInfo::Instance();
  if (!p) {
    eng::Log::Warning("GameManager : MyDeck without a profile; the starting deck is used");
    static std::vector<int> fallback;
    fallback = DummyDeck();
    return fallback;
  }
  switch (p->MyDeckIndex()) {
    case 0:
      return p->DeckSet1();
    case 1:
      return p->DeckSet2();
    default:
      return p->DeckSet3();
  }
}

std::vector<int> GameManager::MyDeckInfoLevel() {
  std::vector<int> levels;
  PlayerInfo* p = PlayerInfo::Instance();
  // Levels follow the order of the deck slots, and a turret counts as level 1 when there is no
  // profile.
  for (int t : MyDeck()) levels.push_back(p ? p->LoadInfoLevels(t) : 1);
  return levels;
}

// Always gives five levels: slots missing from a short deck stay at 1 and extra ones are dropped.
std::array<int, 5> GameManager::GetMyDeckInfoLevel() {
  std::array<int, 5> out{1, 1, 1, 1, 1};
  auto levels = MyDeckInfoLevel();
  for (size_t i = 0; i < out.size() && i < levels.size(); ++i) out[i] = levels[i];
  return out;
}

// Counts the thresholds reached, starting from 1: a rating of 1300 reaches 300, 600, 1000 and
// 1300, which gives tier 5. The nineteen thresholds make 20 the top tier, the same limit
// ReadPvpData puts on ranks.
int GameManager::GetRank(int rating) {
  int tier = 1;
  for (int threshold : kRankThresholds)
    if (rating >= threshold) ++tier;
  return tier;
}

// Tiers 1..4 map to channel 1, 5..9 to 2, 10..14 to 3 and 15..20 to 4. A rating of 4000 is tier 11
// and so channel 3; no profile counts as rating 0, channel 1.
int GameManager::GetPvpChanel() {
  PlayerInfo* p = PlayerInfo::Instance();
  int r = GetRank(p ? p->Pvp_Rating() : 0);
  if (r > 14) return 4;
  if (r > 9) return 3;
  if (r < 5) return 1;
  return 2;
}

int GameManager::GetSkillGrade(int id) const {
  if (id < 0 || id >= Def::MAX_TURRET_COUNT) {
    eng::Log::Warning("GameManager : GetSkillGrade with the turret index {0}, outside 0..62", id);
    return 0;
  }
  return mSkillGrades[id];
}

// The open count selects the value: 0..5 gives 3, 6..10 gives 6, 11..15 gives 15 and 16 or more
// gives 30.
int GameManager::StageRewardBoxTable() {
  PlayerInfo* p = PlayerInfo::Instance();
  int n = p ? p->StageRewardOpenCnt() : 0;
  if (n > 15) return 30;
  if (n > 10) return 15;
  if (n < 6) return 3;
  return 6;
}

std::string GameManager::MatchSafeName(std::string_view name) {
  std::string out;
  size_t points = 0;
  for (size_t i = 0; i < name.size() && points < kMaxMatchNameLength;) {
    auto c = static_cast<unsigned char>(name[i]);
    // An invalid lead byte counts as length 1, so the loop still advances; CodePoints then rejects
    // that byte and it is dropped.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    std::string_view cp = name.substr(i, len);
    i += len;
    if (!CodePoints(cp) || HasControlOrSeparator(cp)) continue;
    out += cp;
    // Only kept characters count towards the limit, so removed ones do not shorten the name: "a,b"
    // becomes "ab" and uses two of the ten. The result can be empty.
    ++points;
  }
  return out;
}

namespace {
// The field order is the contract with ReadPvpData: name, rank, seed, map and table at 0..4,
// turrets at 5..9, levels at 10..14. Nothing is escaped, so names go through MatchSafeName first,
// and both lists must hold exactly five entries.
std::string JoinMatchData(const std::string& name, int rank, int seed, const std::string& map, const std::string& table,
                          const std::vector<int>& turrets, const std::vector<int>& levels) {
  std::string s = name + "," + std::to_string(rank) + "," + std::to_string(seed) + "," + map + "," + table;
  for (int t : turrets) s += "," + std::to_string(t);
  for (int l : levels) s += "," + std::to_string(l);
  return s;
}
}  // namespace

std::string GameManager::PvpMyData() {
  PlayerInfo* p = PlayerInfo::Instance();
  int rank = GetRank(p ? p->Pvp_Rating() : 0);
  // Each call replaces the seed, so a text built earlier no longer matches GameSeed.
  GameSeed = eng::Random::Range(INT_MIN, INT_MAX);
  if (pvpMapIndex < 0 || pvpMapIndex >= static_cast<int>(PvpMaps.size())) {
    eng::Log::Warning("GameManager : PvP map index {0} is outside 0..6; map 0 is used", pvpMapIndex);
    pvpMapIndex = 0;
  }
  PvpMap = PvpMaps[pvpMapIndex];
  // Joins the tier and a variant from 1 to 3, for example "5-2" for a rating of 1300.
  PvpMobTable = std::to_string(rank) + "-" + std::to_string(eng::Random::Range(1, 4));
  // A copy, so that padding a short deck with turret 0 leaves the player's live deck alone.
  std::vector<int> deck = MyDeck();
  deck.resize(5, 0);
  std::vector<int> levels = MyDeckInfoLevel();
  // Missing levels are padded with 1 because ReadPvpData refuses a level of 0.
  levels.resize(5, 1);
  return JoinMatchData(MatchSafeName(p ? p->PlayerName() : std::string()), rank, GameSeed, PvpMap, PvpMobTable, deck,
                       levels);
}

// Names are cleaned on every call, and lines left empty by the cleaning are dropped, so each entry
// can go into a match text as it is.
std::vector<std::string> GameManager::AiNameLines() const {
  std::vector<std::string> names;
  for (std::string_view line : Split(_AiNmaes, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string safe = MatchSafeName(line);
    if (!safe.empty()) names.push_back(std::move(safe));
  }
  return names;
}

std::string GameManager::PvpAiData() {
  PlayerInfo* p = PlayerInfo::Instance();
  return PvpAiData(MyDeck(), GetRank(p ? p->Pvp_Rating() : 0));
}

// Reuses GameSeed and any PvpMobTable already set, which ties the opponent to the match PvpMyData
// prepared. With no usable names the name field stays empty.
std::string GameManager::PvpAiData(const std::vector<int>& playerDeck, int rank) {
  auto names = AiNameLines();
  std::string name;
  if (names.empty()) {
    eng::Log::Warning("GameManager : there are no names for the computer opponent");
  } else {
    name = names[eng::Random::Range(0, static_cast<int>(names.size()))];
  }
  if (pvpMapIndex < 0 || pvpMapIndex >= static_cast<int>(PvpMaps.size())) pvpMapIndex = 0;
  PvpMap = PvpMaps[pvpMapIndex];
  // Asked before the player's own data was made: the opponent still needs a real monster table.
  if (PvpMobTable.empty()) PvpMobTable = std::to_string(rank) + "-" + std::to_string(eng::Random::Range(1, 4));

  std::vector<int> pools[4];
  for (int g = 0; g < 4; ++g) {
    for (int i = kBandStart[g]; i < kBandEnd[g]; ++i) pools[g].push_back(i);
    // Shuffling each band once and then reading it by slot number gives random turrets without
    // repeats.
    Etc::ShuffleArray(pools[g], 0);
  }
  std::vector<int> deck = playerDeck;
  deck.resize(5, 0);
  std::vector<int> turrets;
  for (int j = 0; j < 5; ++j) {
    int g = GetSkillGrade(deck[j]);
    int band = (g >= 1 && g <= 3) ? g : 0;
    // Slot j reads position j of its band's pool, so two slots of one grade cannot get the same
    // turret. A grade 3 turret in slot 2 gives pools[3][2], an index in 50..62. The bands are
    // fixed here while the grades come from SkillInfo, so the two must agree for the grades to
    // mirror.
    turrets.push_back(pools[band][j]);
  }
  // The opponent's turrets are level 7 whatever the player's own levels are.
  return JoinMatchData(name, rank, GameSeed, PvpMap, PvpMobTable, turrets, {7, 7, 7, 7, 7});
}

// Fills a local record and returns it only after every field has passed, so a refused text leaves
// no partial data. It changes no member; the caller decides what to do with the result.
std::optional<PvpMatchData> GameManager::ReadPvpData(std::string_view text) const {
  auto refuse = [&](std::string_view why) -> std::optional<PvpMatchData> {
    eng::Log::Warning("GameManager : the opponent's match data is refused: {0}", why);
    return std::nullopt;
  };
  // Checked before splitting, so an overlong text costs no further work.
  if (text.size() > 512) return refuse("too long");
  auto f = Split(text, ',');
  if (f.size() != 15) return refuse("it has " + std::to_string(f.size()) + " fields, not 15");
  PvpMatchData d;
  auto points = CodePoints(f[0]);
  if (!points || *points > kMaxMatchNameLength || HasControlOrSeparator(f[0])) return refuse("the name");
  d.name = std::string(f[0]);
  auto rank = StrictInt(f[1]);
  if (!rank || *rank < 1 || *rank > 20) return refuse("the rank");
  d.rank = *rank;
  auto seed = StrictInt(f[2]);
  if (!seed) return refuse("the seed");
  d.seed = *seed;
  // Unfilled PvpMaps slots are empty strings, so without the first test an empty map field would
  // match one of them.
  if (f[3].empty() || std::find(PvpMaps.begin(), PvpMaps.end(), f[3]) == PvpMaps.end()) return refuse("the map");
  d.map = std::string(f[3]);
  auto table = Split(f[4], '-');
  // Allows one spelling per table: "5-2" passes, "05-2" and "5-02" do not, and "-5-2" splits into
  // three parts.
  if (table.size() != 2 || table[0].empty() || table[0].front() == '0' || table[1].size() != 1)
    return refuse("the monster table");
  auto tableRank = StrictInt(table[0]);
  auto variant = StrictInt(table[1]);
  if (!tableRank || *tableRank < 1 || *tableRank > 20 || !variant || *variant < 1 || *variant > 3)
    return refuse("the monster table");
  d.mobTable = std::string(f[4]);
  for (int i = 0; i < 5; ++i) {
    auto t = StrictInt(f[5 + i]);
    if (!t || *t < 0 || *t >= Def::MAX_TURRET_COUNT) return refuse("a turret index");
    d.turrets[i] = *t;
    auto l = StrictInt(f[10 + i]);
    if (!l || *l < 1 || *l > Def::MAX_INFO_LEVEL) return refuse("an info level");
    d.levels[i] = *l;
  }
  return d;
}

void GameManager::CompleteRewardVideo() {
  if (PlayerInfo* p = PlayerInfo::Instance()) {
    p->set_VideoCnt(p->VideoCnt() + 1);
    p->Save_ClearQuest(1, p->LoadClearQuest(1) + 1);
  }
  // Raised even without a profile; only the video count and the progress of quest 1 need one.
  VideoComplete = true;
}

void GameManager::CompleteInapp(const std::string&) {
  // Initialize reads this flag and no longer chooses MoreScene once it is 1.
  eng::PlayerPrefs::SetInt("InappComplete", 1);
  auto& link = CoreOnlineLink::Get();
  if (link.getUserInventory) {
    link.getUserInventory();
  } else {
    eng::Log::Warning("GameManager : no wallet is bound; the balances were not reloaded");
  }
  // Saved after the inventory reload has been requested and whether or not a wallet is bound.
  if (PlayerInfo* p = PlayerInfo::Instance()) p->SaveProgress();
}

void GameManager::ComplteBoxContext(const std::vector<BoxContentLine>& contents) {
  PlayerInfo* p = PlayerInfo::Instance();
  if (!p) return;
  for (const BoxContentLine& c : contents) {
    // The tests run in order and the first match wins; a line that matches none is ignored without
    // a log.
    if (auto at = c.ItemName.find("Turruet"); at != std::string::npos) {
      std::string rest = c.ItemName;
      // Removes the seven letters of "Turruet" and leaves the number, which counts from 1:
      // "Turruet12" leaves "12" and adds to turret index 11.
      rest.erase(at, 7);
      auto n = StrictInt(rest);
      if (!n || *n < 1 || *n > Def::MAX_TURRET_COUNT) {
        eng::Log::Warning("GameManager : box line {0} names no turret", c.ItemName);
        continue;
      }
      p->AddInvenToryTurret(*n - 1, c.Value);
    } else if (c.ItemName.find("Gold") != std::string::npos) {
      p->AddCoin(c.Value);
    } else if (c.ItemName.find("AddRuby") != std::string::npos) {
      p->AddRuby(c.Value, "AddRuby");
    }
  }
}

// Taking the first five of a shuffled full list gives five different turrets without redrawing.
std::array<int, 5> GameManager::RandTurIndex() {
  std::vector<int> all;
  for (int i = 0; i < Def::MAX_TURRET_COUNT; ++i) all.push_back(i);
  Etc::ShuffleArray(all, 0);
  return {all[0], all[1], all[2], all[3], all[4]};
}

void GameManager::SettingUiTurretCenter() {
  size_t i = 0;
  for (std::string_view line : Split(mTextAssetBulletCenter, '\n')) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The first empty line ends the list, so a blank line in the middle hides everything after it.
    if (line.empty() || i >= uiBulletCenters.size()) break;
    auto xy = Split(line, ',');
    auto x = xy.size() == 2 ? Etc::TryFloatPaser(xy[0]) : std::nullopt;
    auto y = xy.size() == 2 ? Etc::TryFloatPaser(xy[1]) : std::nullopt;
    if (!x || !y) {
      eng::Log::Warning("GameManager : bullet centre line {0} is not \"x,y\"; skipped", static_cast<int>(i + 1));
    } else {
      uiBulletCenters[i] = eng::Vector2{*x, *y};
    }
    // Counts malformed lines too, so later centres stay with their own turret index and the bad
    // entry keeps its previous value.
    ++i;
  }
}

std::optional<int> GameManager::LanguageIndexOf(std::string_view code) {
  for (size_t i = 0; i < std::size(kLanguages); ++i)
    if (kLanguages[i] == code) return static_cast<int>(i);
  return std::nullopt;
}

const std::string& GameManager::myLanguage() {
  // Asks the platform only until a code is stored; set_myLanguage never stores an empty one, so
  // later calls return the kept value.
  if (_myLanguage.empty()) {
    auto& link = CoreOnlineLink::Get();
    set_myLanguage(link.languageCode ? link.languageCode() : std::string("en"));
  }
  return _myLanguage;
}

// An empty or unknown code becomes "en" with index 1, so the code and languageIndex_ always change
// together.
void GameManager::set_myLanguage(std::string code) {
  if (code.empty()) code = "en";
  if (auto index = LanguageIndexOf(code)) {
    languageIndex_ = *index;
    _myLanguage = std::move(code);
  } else {
    languageIndex_ = 1;
    _myLanguage = "en";
  }
  // The numbered texts follow the game's language.
  if (XmlLocalization* x = XmlLocalization::Instance())
    x->m_GameLanguage = static_cast<XmlLocalization::Language>(languageIndex_);
}

const std::string& GameManager::myNational() {
  if (_myNational.empty()) {
    auto& link = CoreOnlineLink::Get();
    _myNational = link.nationalCode ? link.nationalCode() : std::string();
  }
  // Cuts longer codes to two characters, so "KOR" becomes "KO", and stores the result. "none" is
  // kept whole, and an empty answer is asked for again on the next call.
  if (_myNational.size() >= 3 && _myNational != "none") _myNational = _myNational.substr(0, 2);
  return _myNational;
}

bool GameManager::Authenticated() const {
  auto& link = CoreOnlineLink::Get();
  // An unbound hook counts as not signed in.
  return link.authenticated && link.authenticated();
}
