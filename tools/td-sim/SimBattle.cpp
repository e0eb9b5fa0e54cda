/*
 * Plays one battle with a bot in the player's place and reduces it to a result that can be printed
 * as JSON or as text. StartSimEngine starts the engine without a window and installs the turret
 * kinds, so it has to run before a battle is set up. Setup then builds the board and the bot. From
 * there FixedUpdate moves the board in fixed steps, while Update drives the bot and decides when
 * the battle is over. Both do nothing once finished_ is set, so Summary reads a board that this
 * class no longer advances.
 */
#include "tools/td-sim/SimBattle.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "battle/board/Board.h"
#include "battle/board/Monster.h"
#include "core/Def.h"
#include "core/QK/XML/ReaderXmlJson.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "tools/td-sim/SimBot.h"
#include "turrets/TurretBase.h"
#include "turrets/TurretKindFactory.h"

namespace {
constexpr float kReadySeconds = 2.5f;  // the ready banner, then the start banner
constexpr float kClearWait = 1.0f;     // the stage check waits a second before the result

// Running 64-bit hash: each byte is xored in and then multiplied through, so the order of the
// values counts as much as the values. The unsigned product wraps by definition.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* c = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h ^= c[i];
      h *= 1099511628211ull;
    }
  }
  // Widening to eight bytes gives every value the same width, so neighbouring values cannot run
  // together.
  void Int(int64_t v) { Bytes(&v, sizeof v); }
  // Hashes the bit pattern, so even a last-bit rounding difference changes the result, and 0.0
  // differs from -0.0.
  void Float(float v) {
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    Int(u);
  }
};
}  // namespace

// Only the options are carried over; a copy has no board or bot until its own Setup runs.
SimBattle::SimBattle(const SimBattle& o) : eng::Component(o), BattleHost(), opts_(o.opts_) {}

SimBattle::~SimBattle() = default;

bool SimBattle::Setup(const SimOptions& opts) {
  opts_ = opts;
  if (opts_.mode == BattleMode::Stage && opts_.stage == 1) opts_.seed = Def::TUTORIAL_SEED;
  BattleHost::SetCurrent(this);
  unseen = true;
  QK::XML::ReaderXmlJson::Instance();
  templates_ = eng::GameObject::Create("Templates", gameObject());
  if (!prefabs_.Build(templates_)) return false;
  side_ = prefabs_.BuildSide(gameObject(), "MySide");
  // Infinity mode reads entry "1" whatever the stage option says; stage 12 reads StageMap/12 and
  // StageTable/12.
  std::string folderMap = opts_.mode == BattleMode::Infinity ? "InfinityMap" : "StageMap";
  std::string folderTable = opts_.mode == BattleMode::Infinity ? "InfinityTable" : "StageTable";
  std::string name = opts_.mode == BattleMode::Infinity ? "1" : std::to_string(opts_.stage);
  auto map = eng::Resources::LoadText(folderMap + "/" + name);
  auto table = eng::Resources::LoadText(folderTable + "/" + name);
  if (!map || !table) {
    eng::Log::Error("td-sim: no map or schedule \"{0}/{1}\"", folderMap, name);
    return false;
  }
  side_.player->Init(0, "Sim", opts_.mode, Def::START_SP, Def::START_LIVES, opts_.seed, 1);
  DeckArray info;
  info.fill(opts_.infoLevel);
  if (!side_.player->SetGameBoard(*map, *table, opts_.deck, info, DeckArray{1, 1, 1, 1, 1})) return false;
  // Play stays off until Update has counted out the ready time.
  side_.player->set_isPlaying(false);
  bot_ = std::make_shared<SimBot>(opts_.bot);
  return true;
}

const eng::GameObject* SimBattle::GetPrefabTurret(int index) { return turretPrefabs_.Get(index, templates_, prefabs_); }

void SimBattle::FixedUpdate() {
  if (finished_ || !side_.player) return;
  // Uses a fixed 720 by 1280 screen, a diagonal of about 1468.6, so the tile scale does not depend
  // on a real window.
  OneTileSizePer = std::sqrt(720.0f * 720.0f + 1280.0f * 1280.0f) / Def::SCREEN_DIAGONAL_PER_TILE_UNIT;
  float unscaled = eng::Time::fixedDeltaTime();
  float dt = unscaled * timeScale;
  // Scaled time, counted from the first step and so including the ready wait; Update holds it
  // against maxGameSeconds.
  runningTime_ += dt;
  side_.player->UpdateGameBoard(dt);
  side_.board->UnScaledUpdate(unscaled);
  ++steps_;
}

void SimBattle::Update() {
  if (finished_ || !side_.player) return;
  float frame = eng::Time::deltaTime();
  Player& p = *side_.player;
  if (!started_) {
    readyTime_ += frame;
    if (readyTime_ > kReadySeconds) {
      started_ = true;
      p.set_isPlaying(true);
    }
    return;
  }
  bot_->Tick(p, frame);
  // A negative clearWait_ means no clear is pending. Once it reaches zero or more, the death and
  // time-limit checks below are skipped, so a won battle cannot turn into a loss during the wait.
  // The bot still acts.
  if (clearWait_ >= 0) {
    clearWait_ += frame;
    if (clearWait_ > kClearWait) {
      isGameClear = true;
      cleared_ = true;
      finished_ = true;
      ended_ = "clear";
    }
    return;
  }
  // Tested before the clear, so losing the last life in the same frame as the stage's end counts
  // as a death.
  if (p.isDeath()) {
    finished_ = true;
    ended_ = "death";
    return;
  }
  // Infinity mode has no clear: it ends by death or by the time limit.
  if (opts_.mode == BattleMode::Stage && p.CheckEndGame()) {
    clearWait_ = 0;
    return;
  }
  if (runningTime_ > opts_.maxGameSeconds) {
    finished_ = true;
    ended_ = "time-limit";
  }
}

// Fingerprint of the end state for comparing runs; 0 means there is no board. Turrets and monsters
// go in by list order, so adding, dropping or reordering a field here makes earlier hashes
// incomparable.
uint64_t SimBattle::BoardHash() const {
  Fnv f;
  Board* b = side_.board;
  Player* p = side_.player;
  if (!b || !p) return 0;
  for (BoardTurret* t : b->GetTurrets()) {
    TileIndex i = t->GetTileIndex();
    f.Int(t->DeckIndex);
    f.Int(t->ID);
    f.Int(t->mergeLevel);
    f.Int(i.x);
    f.Int(i.y);
  }
  for (auto& h : b->listMonster)
    if (Monster* m = h.get()) {
      f.Int(m->mKey);
      f.Int(m->hp);
      f.Float(m->mMoveTime);
    }
  f.Int(p->sp());
  f.Int(p->hp());
  f.Int(p->randCount());
  f.Int(b->mKillCount);
  f.Float(b->GameTime);
  return f.h;
}

SimResult SimBattle::Summary() const {
  SimResult r;
  // A battle summarised before it has ended is also reported as "time-limit".
  r.ended = ended_.empty() ? "time-limit" : ended_;
  r.result = cleared_ ? "clear" : "fail";
  Player* p = side_.player;
  Board* b = side_.board;
  if (p && b) {
    r.lives = p->hp();
    // Stars are the lives left on a clear: 3 lives give 3 stars, and a failed battle gives 0.
    r.stars = cleared_ ? p->hp() : 0;
    r.kills = b->mKillCount;
    r.leaks = b->mLeakCount;
    r.sp = p->sp();
    r.score = p->score;
    // Merge level 3 is counted in turrets[2]; levels outside 1 to 10 are left out.
    for (BoardTurret* t : b->GetTurrets())
      if (t->mergeLevel >= 1 && t->mergeLevel <= 10) r.turrets[t->mergeLevel - 1] += 1;
    r.gameSeconds = b->GameTime;
  }
  r.steps = steps_;
  r.boardHash = BoardHash();
  return r;
}

std::string SimResult::ToJson(const SimOptions& o) const {
  std::ostringstream s;
  s << "{\"mode\":\"" << (o.mode == BattleMode::Infinity ? "infinity" : "stage") << "\",\"stage\":" << o.stage
    << ",\"seed\":" << o.seed << ",\"shared_seed\":" << o.sharedSeed << ",\"bot\":\"" << o.bot << "\",\"result\":\""
    << result << "\",\"ended\":\"" << ended << "\",\"stars\":" << stars << ",\"lives\":" << lives
    << ",\"kills\":" << kills << ",\"leaks\":" << leaks << ",\"sp\":" << sp << ",\"score\":" << score
    << ",\"turrets\":[";
  for (size_t i = 0; i < turrets.size(); ++i) s << (i ? "," : "") << turrets[i];
  char hash[32];
  // Written as a 16-digit hex string because many JSON readers hold numbers as doubles, which lose
  // exactness above 2^53.
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(boardHash));
  char secs[32];
  // Keeps two decimals at any length: 12345.678 gives 12345.68, where the stream's default
  // precision would give 12345.7.
  std::snprintf(secs, sizeof secs, "%.2f", gameSeconds);
  s << "],\"game_seconds\":" << secs << ",\"steps\":" << steps << ",\"wall_ms\":" << static_cast<int64_t>(wallMs)
    << ",\"board_hash\":\"" << hash << "\"}";
  return s.str();
}

std::string SimResult::ToText(const SimOptions& o) const {
  std::ostringstream s;
  char hash[32];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(boardHash));
  s << (o.mode == BattleMode::Infinity ? "infinity" : "stage " + std::to_string(o.stage)) << ", bot " << o.bot
    << ", seed " << o.seed << ": " << result << " (" << ended << ")\n"
    << "  stars " << stars << ", lives " << lives << ", kills " << kills << ", leaks " << leaks << ", sp " << sp
    << ", score " << score << "\n  turrets by merge level:";
  for (int v : turrets) s << ' ' << v;
  s << "\n  " << gameSeconds << " game seconds in " << steps << " steps, " << static_cast<int64_t>(wallMs)
    << " ms; board hash " << hash << "\n";
  return s.str();
}

bool StartSimEngine(uint32_t sharedSeed, const std::string& resources, const std::string& data) {
  eng::EngineConfig cfg;
  cfg.data = data;
  cfg.headless = true;
  cfg.logToFile = false;
  cfg.seedSet = true;
  // Seeds the engine itself; the battle's own seed comes from SimOptions in Setup.
  cfg.seed = sharedSeed;
  cfg.resources = resources;
  if (eng::Engine::Get().Init(cfg)) {
    TurretKindFactory::InstallForBattles();
    // The log goes to stderr as usual, but for the line the attack aura writes each time it
    // applies its buff: a battle with that kind would print little else.
    eng::Log::SetStderr(false);
    // With the engine's own stderr output off, this sink is what prints the log there, so warnings
    // and errors must pass through it.
    eng::Log::AddSink([](eng::LogLevel level, const std::string& text) {
      if (level == eng::LogLevel::Info && text.starts_with("total_Buff00 : ")) return;
      const char* name = level == eng::LogLevel::Info ? "info" : level == eng::LogLevel::Warning ? "warning" : "error";
      std::fprintf(stderr, "[%s] %s\n", name, text.c_str());
    });
    return true;
  }
  std::cerr << "td-sim: the engine did not start\n";
  return false;
}
