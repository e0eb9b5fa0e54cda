#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

class Player;

// The player part of one side text (before its "@"): name, rank, lives, SP, seed, draw count,
// summon price, the five upgrade price steps, the five upgrade prices, the deck, its info levels,
// its SP levels, and the server time.
struct PvpSideHead {
  std::string name;
  int rank = 0, hp = 0, sp = 0, seed = 0, draws = 0, priceSp = 0;
  std::array<int, 5> priceSpUpgrades{}, spUpgradeValues{}, turrets{}, infoLevels{}, spLevels{};
  float serverTime = 0;
};

// The rejoin snapshot: the whole state of both sides of a PvP battle in one text, written by the
// device that stayed in the match and read by the one that comes back:
//   <map>|<monster table>#<side text of the writer's opponent>#<side text of the writer's own side>
// A side text is the player text, "@", and the board text. The text comes from the other device,
// so it is read in full before anything is built: three parts, a map of the allow-list, a table
// name of the "<rank>-<variant>" form, side texts within their caps; the side readers then check
// every field.
class PvpSnapshot {
 public:
  static constexpr size_t kMaxLength = 256 * 1024;
  static constexpr size_t kMaxNameBytes = 64;

  std::string map, table;
  // The returning device's own side (the writer's opponent) and its opponent (the writer itself).
  std::string mySide, enemySide;

  // `Game.GetContinuData`: the snapshot of a battle as the staying device sees it.
  static std::string Write(const std::string& map, const std::string& table, const Player& enemy, const Player& mine);
  // The snapshot, or nullopt with the reason in `why`.
  static std::optional<PvpSnapshot> Parse(std::string_view text, const std::array<std::string, 7>& maps,
                                          std::string* why = nullptr);
  // The one reader of a side text's player part (everything before the "@"): every field plain
  // decimal and in range. Nullopt with the reason in `why`.
  static std::optional<PvpSideHead> ReadSide(std::string_view head, std::string* why = nullptr);
  // Whether a text names a monster table: rank 1..20, "-", variant 1..3.
  static bool IsTableName(std::string_view name);

  // `Game.SetContinuData` after the parse: loads the map ("PvpMap") and the table ("PvpTable") and
  // builds the own side (index 0) and the opponent's (index 1). False, with the reason logged,
  // when a resource is missing or a side text is refused; the caller then abandons the battle.
  bool Restore(Player& mine, Player& enemy) const;

  // The staying device freezes both sides while the snapshot travels: no side plays, every
  // turret timer restarts, and the opponent's monsters lose their hold.
  static void StopContinueGame(Player& mine, Player& enemy);
  static void PlayContinueGame(Player& mine, Player& enemy);
};
