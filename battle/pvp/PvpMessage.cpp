/*
 * Turns one message text into a PvpMessage and back again. Parse runs cheap checks on the whole
 * text, looks up how many arguments the code carries, then reads each field through ReadInt,
 * ReadReal or ReadBool with the range of that code, so the first bad field refuses the whole
 * message. Write picks by code among the same static writers that build messages for sending,
 * which keeps one field order for both directions. Nothing is kept between calls.
 */
#include "battle/pvp/PvpMessage.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "battle/board/BattleText.h"

namespace {

using Why = std::string*;

// Lets a check set the reason and refuse in one return; with a null `why` the caller learns only
// that the text was refused.
std::optional<PvpMessage> Refuse(Why why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

// The number of "|"-separated arguments each code carries; -1 for a code that is not a game message.
int ArgCount(int code) {
  // Parse compares this count with the fields it split, and that equality is what makes its reads
  // of f[1] to f[5] valid without bounds checks. A new code needs an entry here, in Parse's switch
  // and in Write's: listed here alone, it would parse with its arguments dropped.
  switch (code) {
    case PvpMessage::ENEMY_TURRET_CREATE:
    case PvpMessage::ENEMY_WIN:
    case PvpMessage::GIVEUP:
    case PvpMessage::REJOIN_COMPLETE:
      return 0;
    case PvpMessage::ENEMY_TURRET_SP_LEVEL_UP:
    case PvpMessage::EMOTICON:
    case PvpMessage::Question_Boss:
    case PvpMessage::Question_Fail:
    case PvpMessage::Answer_Boss:
    case PvpMessage::Answer_Fail:
    case PvpMessage::GAME_READY:
      return 1;
    case PvpMessage::WORM_DEATH:
    case PvpMessage::WORM_ATTACK:
    case PvpMessage::MoveStop:
      return 2;
    case PvpMessage::Move:
      return 4;
    case PvpMessage::ENEMY_TURRET_MERGE:
    case PvpMessage::ICE:
      return 5;
    default:
      return -1;
  }
}

// Join(67, {"5", "1"}) gives "67|5|1"; there is no separator at the end, since Parse counts every
// bar as one more field.
std::string Join(int code, std::initializer_list<std::string> args) {
  std::string s = std::to_string(code);
  for (const auto& a : args) {
    s += '|';
    s += a;
  }
  return s;
}

std::string I(int v) { return std::to_string(v); }
// The spelling must stay exactly what ReadBool compares with, capital letter included.
std::string B(bool v) { return v ? "True" : "False"; }

}  // namespace

// Both bounds are inclusive. The cap of 11 characters is the length of "-2147483648", the longest
// int without padding; leading zeros within it are accepted, so "007" reads as 7.
std::optional<int> PvpMessage::ReadInt(std::string_view t, int min, int max) {
  // Plain decimal only: no sign but a leading minus, no spaces, no leading "+".
  if (t.empty() || t.size() > 11) return std::nullopt;
  size_t start = t[0] == '-' ? 1 : 0;
  // A lone "-" has no digits for the loop below to reject, so it is refused here.
  if (start == t.size()) return std::nullopt;
  for (size_t i = start; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return std::nullopt;
  int v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // The digit scan cannot see overflow: "9999999999" passes it, and only the error code from
  // from_chars refuses it.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || v < min || v > max) return std::nullopt;
  return v;
}

// The character scan is only a filter that keeps out signs in the wrong place and letters other
// than the exponent's. The grammar is left to from_chars, which must consume the whole text:
// "1.2.3" passes the scan but stops after "1.2" and is refused, while "1e-5" and "-0.5" are read.
std::optional<float> PvpMessage::ReadReal(std::string_view t, float min, float max) {
  // Digits with an optional minus, point and exponent, read the same whatever the locale;
  // NaN, infinities and hexadecimal forms are refused.
  // Plain decimals of the smallest floats run to about 50 characters.
  if (t.empty() || t.size() > 64) return std::nullopt;
  bool digit = false;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '-') {
      if (i != 0 && t[i - 1] != 'e' && t[i - 1] != 'E') return std::nullopt;
    } else if (c == '+') {
      if (i == 0 || (t[i - 1] != 'e' && t[i - 1] != 'E')) return std::nullopt;
    } else if (c != '.' && c != 'e' && c != 'E') {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  float v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  // A value too large for a float, such as "1e99", comes back as an error code, not as infinity.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v) || v < min || v > max)
    return std::nullopt;
  return v;
}

std::optional<bool> PvpMessage::ReadBool(std::string_view t) {
  if (t == "True") return true;
  if (t == "False") return false;
  return std::nullopt;
}

std::string PvpMessage::Real(float v) { return battletext::FormatFloat(v); }

std::optional<PvpMessage> PvpMessage::Parse(std::string_view text, Why why) {
  if (text.empty()) return Refuse(why, "empty");
  if (text.size() > kMaxLength) return Refuse(why, "too long");
  // At most six fields are ever meaningful; counting first keeps a flood of separators cheap.
  size_t bars = 0;
  for (char c : text)
    if (c == '|') ++bars;
  // Five bars make a code and five arguments, the most that 63 and 76 carry.
  if (bars > 5) return Refuse(why, "too many fields");
  auto f = battletext::Split(text, '|');
  auto code = ReadInt(f[0], 0, 999);
  if (!code) return Refuse(why, "no code");
  int want = ArgCount(*code);
  // Tested before the count comparison, so that an unknown code is reported as such and not as
  // having -1 arguments.
  if (want < 0) return Refuse(why, "code " + std::to_string(*code) + " is not a game message");
  if (static_cast<int>(f.size()) - 1 != want)
    return Refuse(why, "code " + std::to_string(*code) + " with " + std::to_string(f.size() - 1) + " arguments, " +
                           std::to_string(want) + " expected");
  PvpMessage m;
  m.code = *code;
  // The field number serves only the reason text; 0 stands for a message whose fields are checked
  // together, where the bad one is not singled out.
  auto bad = [&](int field) {
    return Refuse(why, "code " + std::to_string(m.code) + " field " + std::to_string(field));
  };
  // Each pair is the inclusive range of the next argument, which goes to the next place of m.ints.
  // For "67|5|1" the two ranges of WORM_ATTACK put 5 in ints[0] and 1 in ints[1]. On failure the
  // places already filled do not matter, because the caller refuses the message and m is dropped.
  auto ints = [&](std::initializer_list<std::pair<int, int>> ranges) -> bool {
    size_t i = 0;
    for (auto [lo, hi] : ranges) {
      auto v = ReadInt(f[1 + i], lo, hi);
      if (!v) return false;
      m.ints[i++] = *v;
    }
    return true;
  };
  switch (m.code) {
    case ENEMY_TURRET_MERGE:
      if (!ints({{0, kMaxTileIndex}, {0, kMaxTileIndex}, {0, kMaxTileIndex}, {0, kMaxTileIndex}, {0, 4}}))
        return bad(0);
      break;
    // The handler uses the slot directly as an index into turretSpLevels, so this range is what
    // bounds it.
    case ENEMY_TURRET_SP_LEVEL_UP:
      if (!ints({{0, 4}})) return bad(1);
      break;
    case WORM_DEATH:
      if (!ints({{0, kMaxMonsterIndex}, {0, kMaxSp}})) return bad(0);
      break;
    case WORM_ATTACK:
      if (!ints({{0, kMaxMonsterIndex}, {0, kMaxAttack}})) return bad(0);
      break;
    case EMOTICON:
      if (!ints({{0, 7}})) return bad(1);
      break;
    case Question_Boss:
    case Question_Fail:
    case Answer_Boss:
    case Answer_Fail: {
      // A boss time, or -1 for none.
      auto t = ReadReal(f[1], -1, kMaxTime);
      if (!t) return bad(1);
      m.real = *t;
      break;
    }
    case GAME_READY: {
      auto t = ReadReal(f[1], -kMaxTime, kMaxTime);
      if (!t) return bad(1);
      m.real = *t;
      break;
    }
    // The fields mix integers, reals and a bool, so the `ints` helper does not fit; all five are
    // read first and m is filled only when every one is good.
    case ICE: {
      auto mob = ReadInt(f[1], 0, kMaxMonsterIndex);
      auto mt = ReadReal(f[2], -1, kMaxTime);
      auto at = ReadReal(f[3], 0, kMaxTime);
      auto sp = ReadReal(f[4], 0, 100);
      auto on = ReadBool(f[5]);
      if (!mob || !mt || !at || !sp || !on) return bad(0);
      m.ints[0] = *mob;
      m.real = *mt;
      m.real2 = *at;
      m.real3 = *sp;
      m.flag = *on;
      break;
    }
    case Move: {
      auto mob = ReadInt(f[1], 0, kMaxMonsterIndex);
      auto idx = ReadInt(f[2], 0, kMaxMoveIndex);
      // The step time runs 0..1 between two path cells.
      auto t = ReadReal(f[3], 0, 1);
      // The hp is the last field of the text but goes to ints[2], as the step time before it goes
      // to `real`: "77|12|3|0.5|900" gives ints 12, 3, 900 and real 0.5. The lower bound of 1
      // refuses a position for a monster with no hp left.
      auto hp = ReadInt(f[4], 1, std::numeric_limits<int>::max());
      if (!mob || !idx || !t || !hp) return bad(0);
      m.ints[0] = *mob;
      m.ints[1] = *idx;
      m.ints[2] = *hp;
      m.real = *t;
      break;
    }
    case MoveStop: {
      auto mob = ReadInt(f[1], 0, kMaxMonsterIndex);
      auto on = ReadBool(f[2]);
      if (!mob || !on) return bad(0);
      m.ints[0] = *mob;
      m.flag = *on;
      break;
    }
    // Codes without arguments end here; unknown ones were already refused through ArgCount.
    default:
      break;
  }
  return m;
}

// Ranges are not checked here, so a message filled by hand with values out of range gives a text
// that Parse refuses.
std::string PvpMessage::Write() const {
  switch (code) {
    case ENEMY_TURRET_MERGE:
      return TurretMerge(ints[0], ints[1], ints[2], ints[3], ints[4]);
    case ENEMY_TURRET_SP_LEVEL_UP:
      return SpLevelUp(ints[0]);
    case WORM_DEATH:
      return WormDeath(ints[0], ints[1]);
    case WORM_ATTACK:
      return WormAttack(ints[0], ints[1]);
    case EMOTICON:
      return Emoticon(ints[0]);
    case Question_Boss:
    case Question_Fail:
    case Answer_Boss:
    case Answer_Fail:
    case GAME_READY:
      // Joined from the stored code and value instead of calling the named writers, because
      // QuestionFail writes a fixed -1 and would lose a different value that was read.
      return Join(code, {Real(real)});
    case ICE:
      return IceState(ints[0], real, real2, real3, flag);
    case Move:
      return MoveMob(ints[0], ints[1], real, ints[2]);
    case MoveStop:
      return MoveStopMob(ints[0], flag);
    default:
      // A default-built message has code 0 and gives "0", which Parse refuses as no game message.
      return std::to_string(code);
  }
}

// No tile or kind travels with a summon; the receiver draws it from its own copy of the side's
// generator, so the two stay equal only while summons and merges are replayed in the order they
// happened.
std::string PvpMessage::TurretCreate() { return I(ENEMY_TURRET_CREATE); }
std::string PvpMessage::TurretMerge(int fx, int fy, int tx, int ty, int k) {
  return Join(ENEMY_TURRET_MERGE, {I(fx), I(fy), I(tx), I(ty), I(k)});
}
std::string PvpMessage::SpLevelUp(int slot) { return Join(ENEMY_TURRET_SP_LEVEL_UP, {I(slot)}); }
std::string PvpMessage::WormDeath(int mob, int sp) { return Join(WORM_DEATH, {I(mob), I(sp)}); }
std::string PvpMessage::WormAttack(int mob, int attack) { return Join(WORM_ATTACK, {I(mob), I(attack)}); }
std::string PvpMessage::Emoticon(int index) { return Join(EMOTICON, {I(index)}); }
std::string PvpMessage::GiveUp() { return I(GIVEUP); }
std::string PvpMessage::QuestionBoss(float bossTime) { return Join(Question_Boss, {Real(bossTime)}); }
std::string PvpMessage::QuestionFail() { return Join(Question_Fail, {"-1"}); }
std::string PvpMessage::AnswerBoss(float bossTime) { return Join(Answer_Boss, {Real(bossTime)}); }
std::string PvpMessage::AnswerFail(float bossTime) { return Join(Answer_Fail, {Real(bossTime)}); }
std::string PvpMessage::IceState(int mob, float moveTime, float activeTime, float slowPercent, bool isActive) {
  return Join(ICE, {I(mob), Real(moveTime), Real(activeTime), Real(slowPercent), B(isActive)});
}
// The parameters follow the order of the text, with the time before the hp, not the order of
// `ints`.
std::string PvpMessage::MoveMob(int mob, int moveIndex, float time, int hp) {
  return Join(Move, {I(mob), I(moveIndex), Real(time), I(hp)});
}
std::string PvpMessage::MoveStopMob(int mob, bool isStop) { return Join(MoveStop, {I(mob), B(isStop)}); }
std::string PvpMessage::RejoinComplete() { return I(REJOIN_COMPLETE); }
std::string PvpMessage::GameReady(float startTime) { return Join(GAME_READY, {Real(startTime)}); }
