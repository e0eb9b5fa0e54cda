/*
 * Applies the opponent's messages to this device's picture of the opponent's side. recvPvpData
 * parses one text and then, by code, changes enemyPlayer or enemyBoard, calls a hook or replies
 * through Send. Kills and leaks only enter a monster in mListPvpMonster; RemoveReportedMonsters
 * takes it off the board in a later pass. RequestPvp notes its question in pendingQuestion_, and
 * an answer is taken only while the matching question is open. SendReady and the ready message
 * share mPhotonTime, whichever comes first.
 */
#include "battle/pvp/PvpMessageHandler.h"

#include <algorithm>

#include "battle/board/Board.h"
#include "battle/board/BoardTurret.h"
#include "battle/board/Monster.h"
#include "battle/board/Player.h"
#include "battle/board/Tile.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"

namespace {
constexpr int kMaxSpLevel = 10;
}

// Returns false so that a case can count, log and end in one return. A text that does not parse
// has no message to pass here, so recvPvpData counts that case itself.
bool PvpMessageHandler::Refuse(const PvpMessage& m, std::string_view why) {
  ++refused_;
  eng::Log::Warning("pvp-invalid: message {0} dropped: {1}", m.code, why);
  return false;
}

// With no Send hook or an empty text nothing goes out, and the caller is not told.
void PvpMessageHandler::Send(const std::string& text, bool reliable) {
  if (hooks.Send && !text.empty()) hooks.Send(text, reliable);
}

// Without an own player the result is -1, which the question cases treat as no boss time.
float PvpMessageHandler::OwnBossTime() const { return myPlayer ? myPlayer->Pvp_BossTime : -1; }
float PvpMessageHandler::OwnEndTime() const { return myPlayer ? myPlayer->Pvp_EndTime : -1; }

bool PvpMessageHandler::recvPvpData(std::string_view data) {
  std::string why;
  auto parsed = PvpMessage::Parse(data, &why);
  if (!parsed) {
    ++refused_;
    // The text itself is not logged: it is the opponent's and may be anything.
    eng::Log::Warning("pvp-invalid: a received message was dropped ({0}, {1} bytes)", why, data.size());
    return false;
  }
  const PvpMessage& m = *parsed;
  switch (m.code) {
    case PvpMessage::ENEMY_TURRET_CREATE:
      if (!enemyPlayer) return Refuse(m, "no opponent side");
      // No free tile: the sender could not have summoned either; nothing is drawn.
      if (!enemyPlayer->OnCreateRandomTurret(true, false)) return Refuse(m, "the summon did not happen");
      return true;
    case PvpMessage::ENEMY_TURRET_MERGE:
      return ApplyMerge(m);
    case PvpMessage::ENEMY_TURRET_SP_LEVEL_UP:
      if (!enemyPlayer) return Refuse(m, "no opponent side");
      // The replay skips the SP check, but never the level limit: a level past 10 has no table row.
      if (enemyPlayer->turretSpLevels()[m.ints[0]] >= kMaxSpLevel) return Refuse(m, "the slot is at level 10");
      enemyPlayer->SpUpgrade(m.ints[0], true);
      return true;
    case PvpMessage::ENEMY_WIN:
      // Nothing sends it; taking it would let the opponent decide this device's result.
      return Refuse(m, "not taken from the opponent");
    case PvpMessage::WORM_DEATH:
      // The index is checked before the SP is touched, so a refused kill leaves the opponent's SP
      // as it was.
      if (!ReportMonster(m.ints[0], "kill")) return Refuse(m, "not a monster of the schedule");
      // The message carries the SP total after the kill, not a gain, so it replaces the old value.
      if (enemyPlayer) enemyPlayer->set_sp(m.ints[1]);
      return true;
    case PvpMessage::WORM_ATTACK:
      if (!ReportMonster(m.ints[0], "leak")) return Refuse(m, "not a monster of the schedule");
      pvpEnemyDamage(m.ints[1]);
      return true;
    case PvpMessage::EMOTICON:
      if (hooks.ShowEnemyEmoticon) hooks.ShowEnemyEmoticon(m.ints[0]);
      return true;
    case PvpMessage::GIVEUP:
      if (hooks.ResultPvp) hooks.ResultPvp(1);
      return true;
    case PvpMessage::Question_Boss: {
      float b = OwnBossTime();
      // The own side gets 1 only with a boss time strictly below the asked one: 41.5 against 60
      // gives 1, while 60 against 60, or no own boss time, gives 2.
      int result = (b >= 0 && b < m.real) ? 1 : 2;
      Pvp_Estimation = result;
      if (hooks.ResultPvp) hooks.ResultPvp(result);
      Send(PvpMessage::AnswerBoss(result == 1 ? b : -1), true);
      CheckPvpEnd = true;
      return true;
    }
    case PvpMessage::Question_Fail:
      Pvp_Estimation = OwnEndTime() > m.real ? 2 : 1;
      Send(PvpMessage::AnswerFail(OwnBossTime()), true);
      CheckPvpEnd = true;
      return true;
    case PvpMessage::Answer_Boss: {
      if (pendingQuestion_ != PvpMessage::Question_Boss) return Refuse(m, "an answer to no question");
      // Closing the question makes a second copy of the answer fail the test above, so an
      // estimation is not overwritten by a repeat.
      pendingQuestion_ = 0;
      float b = OwnBossTime();
      Pvp_Estimation = (b >= 0 && b < m.real) ? 1 : 2;
      CheckPvpEnd = true;
      return true;
    }
    case PvpMessage::Answer_Fail:
      if (pendingQuestion_ != PvpMessage::Question_Fail) return Refuse(m, "an answer to no question");
      pendingQuestion_ = 0;
      Pvp_Estimation = OwnEndTime() < m.real ? 2 : 1;
      CheckPvpEnd = true;
      return true;
    case PvpMessage::ICE:
    case PvpMessage::MoveStop:
      // Slows and holds act on the own board only; the positions come with 77.
      return true;
    case PvpMessage::Move:
      // Parse bounds the index only by a general limit; the schedule's own count is known here,
      // before the board is asked to move anything.
      if (!enemyBoard || m.ints[0] >= enemyBoard->GetMonsterMaxCount())
        return Refuse(m, "not a monster of the schedule");
      enemyBoard->MoveMonster(m.ints[0], m.ints[1], m.real, m.ints[2]);
      return true;
    case PvpMessage::REJOIN_COMPLETE:
      if (hooks.OnRejoinComplete) hooks.OnRejoinComplete();
      // Every monster still present is released from its hold; a handle whose monster is gone
      // gives null and is skipped.
      if (enemyBoard)
        for (auto& h : enemyBoard->listMonster)
          if (Monster* mon = h.get()) mon->isStop = false;
      return true;
    case PvpMessage::GAME_READY: {
      // Only a device that is not ready yet answers, so the two never echo 88 for the whole match.
      bool answer = !IsCheckReady;
      // Set only after `answer` is taken: the other way round `answer` would be false at once and
      // the first 88 would get no reply.
      IsCheckReady = true;
      if (hooks.OnReady) hooks.OnReady();
      // Fixed only once: with a clock of 120 it becomes 125, and later calls see a value that is
      // not negative and keep it, so each 88 from this side names the same start.
      if (mPhotonTime < 0) mPhotonTime = (hooks.NetworkTime ? hooks.NetworkTime() : 0) + 5;
      if (answer) Send(PvpMessage::GameReady(mPhotonTime), true);
      return true;
    }
    default:
      return Refuse(m, "unhandled");
  }
}

bool PvpMessageHandler::ApplyMerge(const PvpMessage& m) {
  Board* b = enemyBoard;
  if (!b) return Refuse(m, "no opponent board");
  // The first two integers are the source tile and the next two the target. They may run to 63,
  // beyond the real grid, which is why both tiles are looked up and tested for null.
  TileIndex from{m.ints[0], m.ints[1]}, to{m.ints[2], m.ints[3]};
  Tile* ft = b->GetTile(from.x, from.y);
  Tile* tt = b->GetTile(to.x, to.y);
  // Checked in full before the board's merge runs, since that merge draws from the generator.
  if (!ft || !tt) return Refuse(m, "a tile outside the grid");
  if (!b->CheckMergeTurret(ft, tt)) return Refuse(m, "the two tiles do not hold turrets that merge");
  if (!b->MergeTurret(from, to, m.ints[4])) return Refuse(m, "the merge was refused");
  return true;
}

// Shared by kills and leaks; `what` only words the log line. The lower bound needs no test, since
// Parse refuses negative indices. A false return is counted by the caller's Refuse, not here.
bool PvpMessageHandler::ReportMonster(int mob, std::string_view what) {
  if (!enemyBoard || mob >= enemyBoard->GetMonsterMaxCount()) {
    eng::Log::Warning("pvp-invalid: {0} of monster {1} outside the schedule", what, mob);
    return false;
  }
  // A kill and a leak of one monster cannot both happen; a repeated report is kept once.
  if (std::find(mListPvpMonster.begin(), mListPvpMonster.end(), mob) == mListPvpMonster.end())
    mListPvpMonster.push_back(mob);
  return true;
}

void PvpMessageHandler::pvpEnemyDamage(int attack) {
  if (!enemyPlayer) return;
  // A hit that leaves exactly 0 still goes through SetDamage: 3 lives less 3. With 2 lives less 3
  // the result would be -1, so the lives are set to 0 and the display is updated here.
  if (enemyPlayer->hp() - attack >= 0) {
    enemyPlayer->SetDamage(attack);
  } else {
    enemyPlayer->set_hp(0);
    if (hooks.SetEnemyActiveLife) hooks.SetEnemyActiveLife(0);
  }
}

// States other than 1 and 2 stop the battle without asking anything.
void PvpMessageHandler::RequestPvp(int state) {
  if (hooks.StopBattle) hooks.StopBattle();
  if (state == 1) {
    // Noted before the send, so that an answer arriving while Send still runs finds its question
    // open.
    pendingQuestion_ = PvpMessage::Question_Boss;
    Send(PvpMessage::QuestionBoss(OwnBossTime()), true);
  } else if (state == 2) {
    pendingQuestion_ = PvpMessage::Question_Fail;
    Send(PvpMessage::QuestionFail(), true);
  }
}

void PvpMessageHandler::SendReady() {
  // The same rule as in the GAME_READY case: a start time set there is kept and sent again
  // unchanged.
  if (mPhotonTime < 0) mPhotonTime = (hooks.NetworkTime ? hooks.NetworkTime() : 0) + 5;
  Send(PvpMessage::GameReady(mPhotonTime), true);
}

void PvpMessageHandler::RemoveReportedMonsters() {
  if (!enemyBoard) return;
  for (size_t i = 0; i < mListPvpMonster.size(); ++i) {
    int idx = mListPvpMonster[i];
    Monster* mon = enemyBoard->FindMonster(idx);
    // A monster not on the board keeps its entry and is looked for again in the next pass.
    if (!mon) continue;
    // The object is fetched while the monster is still on the board, because the removal comes
    // before the destruction.
    eng::GameObject* go = mon->gameObject();
    enemyBoard->RemoveMonster(idx);
    eng::Destroy(go);
    // With 4, 5 and 6 listed and all present, 4 is erased at place 0, 5 moves there and the loop
    // goes on to 6; 5 is removed in the next pass.
    mListPvpMonster.erase(mListPvpMonster.begin() + static_cast<long>(i));
  }
}
