#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

// One PvP game message: the decimal code, then each argument after a "|". This is the only
// place that writes or reads them. Everything read comes from the opponent's device, so the
// reader takes a message only when it has exactly the fields of its code, every number is
// plain decimal in its range and every real is finite; anything else is refused as a whole.
// Checks that need the board (tiles, monsters, the path) are the receiver's.
class PvpMessage {
 public:
  // The values of the message switch's codes that travel as game messages.
  enum Code : int {
    ENEMY_TURRET_CREATE = 62,
    ENEMY_TURRET_MERGE = 63,
    ENEMY_TURRET_SP_LEVEL_UP = 64,
    ENEMY_WIN = 65,
    WORM_DEATH = 66,
    WORM_ATTACK = 67,
    EMOTICON = 68,
    GIVEUP = 71,
    Question_Boss = 72,
    Question_Fail = 73,
    Answer_Boss = 74,
    Answer_Fail = 75,
    ICE = 76,
    Move = 77,
    MoveStop = 78,
    REJOIN_COMPLETE = 87,
    GAME_READY = 88,
  };

  // The longest text taken from the opponent; an honest message is far shorter.
  static constexpr size_t kMaxLength = 256;
  // Upper bounds of the numbers an honest game produces, with room to spare.
  static constexpr int kMaxTileIndex = 63;
  static constexpr int kMaxMonsterIndex = 1000000;
  static constexpr int kMaxSp = 1000000000;
  static constexpr int kMaxAttack = 1000;
  static constexpr int kMaxMoveIndex = 10000;
  static constexpr float kMaxTime = 1e7f;

  int code = 0;
  // Integer arguments in their order: 63 fx, fy, tx, ty, k; 64 slot; 66 mob, sp; 67 mob, atk;
  // 68 index; 76 and 78 mob; 77 mob, moveIndex, hp (time is `real`).
  std::array<int, 5> ints{};
  // The real argument: 72 to 75 the boss time, 76 the move time, 77 the step time, 88 the start time.
  float real = 0;
  // 76: active time and slow percent.
  float real2 = 0, real3 = 0;
  // 76 isActive, 78 isStop.
  bool flag = false;

  // The message, or nullopt with the reason in `why` (for the log line).
  static std::optional<PvpMessage> Parse(std::string_view text, std::string* why = nullptr);
  // The text of this message (the reader's inverse: Parse(Write()) gives it back).
  std::string Write() const;

  // Writers, one per message the game sends.
  static std::string TurretCreate();
  static std::string TurretMerge(int fx, int fy, int tx, int ty, int k);
  static std::string SpLevelUp(int slot);
  static std::string WormDeath(int mob, int sp);
  static std::string WormAttack(int mob, int attack);
  static std::string Emoticon(int index);
  static std::string GiveUp();
  static std::string QuestionBoss(float bossTime);
  static std::string QuestionFail();
  static std::string AnswerBoss(float bossTime);
  static std::string AnswerFail(float bossTime);
  static std::string IceState(int mob, float moveTime, float activeTime, float slowPercent, bool isActive);
  static std::string MoveMob(int mob, int moveIndex, float time, int hp);
  static std::string MoveStopMob(int mob, bool isStop);
  static std::string RejoinComplete();
  static std::string GameReady(float startTime);

  // Strict readers of one field, shared with the other readers of peer texts.
  static std::optional<int> ReadInt(std::string_view text, int min, int max);
  static std::optional<float> ReadReal(std::string_view text, float min, float max);
  static std::optional<bool> ReadBool(std::string_view text);
  static std::string Real(float v);
};
