/*
 * Writes the text of a running PvP battle, checks such a text and rebuilds both sides from it.
 * Parse tests the size, the three parts, the map and table names and the player part of each side,
 * but keeps the sides as text and throws away what ReadSide returned. Restore then loads the two
 * resources and gives each side text to its Player, which does the building. StopContinueGame and
 * PlayContinueGame switch the playing state of both sides off and on around the exchange.
 */
#include "battle/pvp/PvpSnapshot.h"

#include <algorithm>
#include <limits>

#include "battle/board/BattleText.h"
#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "battle/board/Player.h"
#include "battle/pvp/PvpMessage.h"
#include "core/Def.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

std::optional<PvpSnapshot> Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

// The player text's name field: the display-name rules keep separators and control characters out.
bool SideNameOk(std::string_view side) {
  // The limit counts bytes, so a name in a multibyte encoding may have fewer characters than 64.
  // An empty name is accepted.
  size_t bar = side.find('|');
  if (bar == std::string_view::npos || bar > PvpSnapshot::kMaxNameBytes) return false;
  for (char c : side.substr(0, bar)) {
    // Where plain char is signed, bytes from 0x80 up are negative and would count as control
    // characters; the cast keeps names beyond ASCII valid.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == ',' || c == '@') return false;
  }
  return side.find('@') != std::string_view::npos;
}

}  // namespace

std::optional<PvpSideHead> PvpSnapshot::ReadSide(std::string_view head, std::string* why) {
  // A local version is needed because the file's Refuse returns an empty snapshot, not an empty
  // side head.
  auto refuse = [&](std::string text) -> std::optional<PvpSideHead> {
    if (why) *why = std::move(text);
    return std::nullopt;
  };
  auto f = battletext::Split(head, '|');
  // 33 is the name, six head numbers, five blocks of five and the time: 1 + 6 + 25 + 1. Every
  // fixed index below relies on this test.
  if (f.size() != 33) return refuse("side text has " + std::to_string(f.size()) + " fields, 33 expected");
  if (f[0].size() > kMaxNameBytes) return refuse("side name too long");
  // ReadSide can be called on its own, so it repeats the name rules that SideNameOk applies before
  // Parse gets here.
  for (char c : f[0]) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == ',' || c == '@') return refuse("side name with a separator");
  }
  constexpr int kBig = std::numeric_limits<int>::max();
  constexpr int kLow = std::numeric_limits<int>::min();
  // Lives, SP and prices are whatever the game counted; the deck entries, levels and the draw
  // count are checked, so a bad text cannot index past the tables or stall the replay of the draws.
  auto read = [&](size_t i, int lo, int hi) { return PvpMessage::ReadInt(f[i], lo, hi); };
  PvpSideHead h;
  h.name = f[0];
  auto rank = read(1, kLow, kBig), hp = read(2, 0, kBig), sp = read(3, kLow, kBig), seed = read(4, kLow, kBig);
  auto draws = read(5, 0, 1000000), price = read(6, kLow, kBig);
  if (!rank || !hp || !sp || !seed || !draws || !price) return refuse("side text head field");
  h.rank = *rank;
  h.hp = *hp;
  h.sp = *sp;
  h.seed = *seed;
  h.draws = *draws;
  h.priceSp = *price;
  struct Block {
    std::array<int, 5>* out;
    int lo, hi;
  };
  // The order is that of the text: fields 7 to 11 are the price steps, then the upgrade prices,
  // the deck from 17, the info levels from 22 and the SP levels from 27. Reordering the entries
  // would read valid numbers into the wrong arrays.
  const Block blocks[] = {{&h.priceSpUpgrades, kLow, kBig},
                          {&h.spUpgradeValues, kLow, kBig},
                          {&h.turrets, 0, Def::MAX_TURRET_COUNT - 1},
                          {&h.infoLevels, 1, Def::MAX_INFO_LEVEL},
                          {&h.spLevels, 1, Def::MAX_SP_LEVEL}};
  // Counts on across all blocks and ends at 32, the field of the server time.
  size_t at = 7;
  for (const Block& b : blocks)
    for (int i = 0; i < 5; ++i, ++at) {
      auto v = read(at, b.lo, b.hi);
      if (!v) return refuse("side text field " + std::to_string(at) + " is not a number in range");
      (*b.out)[i] = *v;
    }
  // lowest() is the most negative float; min() is the smallest positive one and would refuse zero
  // and negative times.
  auto st = PvpMessage::ReadReal(f[32], std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
  if (!st) return refuse("side text server time");
  h.serverTime = *st;
  return h;
}

std::string PvpSnapshot::Write(const std::string& map, const std::string& table, const Player& enemy,
                               const Player& mine) {
  // The opponent comes first because the reader is that opponent: the first side becomes its
  // mySide and the second its enemySide.
  return map + "|" + table + "#" + enemy.ToString() + "#" + mine.ToString();
}

bool PvpSnapshot::IsTableName(std::string_view name) {
  size_t dash = name.find('-');
  // The tests run in this order so that name[0] is read only when a character stands before the
  // dash. The leading zero is refused because ReadInt would accept it, and "07-1" would be a
  // second name for "7-1".
  if (dash == std::string_view::npos || dash == 0 || name[0] == '0') return false;
  auto rank = PvpMessage::ReadInt(name.substr(0, dash), 1, 20);
  std::string_view variant = name.substr(dash + 1);
  // "12-3" passes; "21-1" fails on the rank, "5-4" on the variant, and "5-" on the length of its
  // empty variant.
  return rank && variant.size() == 1 && variant[0] >= '1' && variant[0] <= '3';
}

std::optional<PvpSnapshot> PvpSnapshot::Parse(std::string_view text, const std::array<std::string, 7>& maps,
                                              std::string* why) {
  if (text.empty()) return Refuse(why, "empty");
  if (text.size() > kMaxLength) return Refuse(why, "too long");
  // Counted before splitting, so that parts[1] and parts[2] exist below.
  if (std::count(text.begin(), text.end(), '#') != 2) return Refuse(why, "not three parts");
  auto parts = battletext::Split(text, '#');
  auto head = battletext::Split(parts[0], '|');
  // The map name is also tested for being empty, since an unfilled entry in `maps` would otherwise
  // match it.
  if (head.size() != 2) return Refuse(why, "the map part");
  // Names only from the lists: they pick resources and must never become paths.
  if (head[0].empty() || std::find(maps.begin(), maps.end(), head[0]) == maps.end())
    return Refuse(why, "a map that is not a PvP map");
  if (!IsTableName(head[1])) return Refuse(why, "a monster table that is not a PvP table");
  // Exactly one "@" is required, and only the text before it is read here; the board part is left
  // to SetGameBoard. sideWhy stays empty when a check before ReadSide fails, and the reason then
  // names only the side.
  for (int i = 1; i < 3; ++i) {
    std::string sideWhy;
    if (!SideNameOk(parts[i]) || std::count(parts[i].begin(), parts[i].end(), '@') != 1 ||
        !ReadSide(std::string_view(parts[i]).substr(0, parts[i].find('@')), &sideWhy))
      return Refuse(why, "side text " + std::to_string(i) + (sideWhy.empty() ? "" : ": " + sideWhy));
  }
  PvpSnapshot s;
  s.map = head[0];
  s.table = head[1];
  s.mySide = std::move(parts[1]);
  s.enemySide = std::move(parts[2]);
  return s;
}

bool PvpSnapshot::Restore(Player& mine, Player& enemy) const {
  auto mapText = eng::Resources::LoadText("PvpMap/" + map);
  // Both resources are loaded before either side is built, so a missing one leaves both players
  // untouched.
  auto tableText = eng::Resources::LoadText("PvpTable/" + table);
  if (!mapText || !tableText) {
    eng::Log::Error("PvpSnapshot: no map \"{0}\" or table \"{1}\"", map, table);
    return false;
  }
  if (!mine.SetGameBoard(*mapText, *tableText, mySide, 0)) {
    eng::Log::Warning("pvp-invalid: the snapshot's own side was refused");
    return false;
  }
  // The own side is already built when this one is refused, so after false the two players may not
  // match.
  if (!enemy.SetGameBoard(*mapText, *tableText, enemySide, 1)) {
    eng::Log::Warning("pvp-invalid: the snapshot's opponent side was refused");
    return false;
  }
  return true;
}

void PvpSnapshot::StopContinueGame(Player& mine, Player& enemy) {
  mine.set_isPlaying(false);
  enemy.set_isPlaying(false);
  if (Board* b = mine._gameBoard.get()) b->ContinueReset();
  if (Board* b = enemy._gameBoard.get()) {
    // Only the opponent's monsters are released; holds on the own board stay.
    for (auto& h : b->listMonster)
      if (Monster* m = h.get()) m->isStop = false;
    b->ContinueReset();
  }
}

// Only the playing state comes back; the holds cleared by StopContinueGame are not restored.
void PvpSnapshot::PlayContinueGame(Player& mine, Player& enemy) {
  mine.set_isPlaying(true);
  enemy.set_isPlaying(true);
}
