// td-sim: runs a battle with no window and no real time, a computer player on the side, and
// prints a summary (one JSON object with --json). The same arguments give the same output,
// but for the wall time.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "battle/board/BattleText.h"
#include "core/Def.h"
#include "engine/app/Engine.h"
#include "engine/core/HeapSettings.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "tools/td-sim/SimBattle.h"
#include "tools/td-sim/SimBot.h"
#include "tools/td-sim/SimPvp.h"

namespace {

// The result doubles as the exit code, so callers return it straight from main: asking for help
// prints to standard output and gives 0, a bad argument prints its reason to standard error and
// gives 2. Failures after parsing give 1 instead.
int Usage(const char* why) {
  if (!why) {
    PrintSimUsage(std::cout);
    return 0;
  }
  std::cerr << "td-sim: " << why << "\n";
  PrintSimUsage(std::cerr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  eng::KeepFreedMemory();
  // A PvP run gets the raw argument list, so none of the options below are parsed for it.
  if (SimPvpRequested(argc, argv)) return SimPvpMain(argc, argv);
  SimOptions o;
  bool json = false;
  // The default time limit depends on the mode, and --mode may come after --max-seconds, so the
  // loop only notes that a limit was given and the default is chosen after it.
  bool maxGiven = false;
  std::string resources;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the word after the current option and moves the loop's own index past it, so a value
    // is not read again as an option. At the end of the list it gives an empty string and leaves
    // the index alone.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) return {};
      return argv[++i];
    };
    if (a == "--json") {
      json = true;
    } else if (a == "--mode") {
      std::string m = value();
      if (m == "stage")
        o.mode = BattleMode::Stage;
      else if (m == "infinity")
        o.mode = BattleMode::Infinity;
      else
        return Usage("--mode is stage or infinity");
    } else if (a == "--stage") {
      auto n = battletext::ParseInt(value());
      if (!n || *n < 1 || *n > 1000) return Usage("--stage is 1..1000");
      o.stage = *n;
    } else if (a == "--seed") {
      auto n = battletext::ParseInt(value());
      if (!n) return Usage("--seed is a 32-bit integer");
      o.seed = *n;
    } else if (a == "--shared-seed") {
      auto n = battletext::ParseInt(value());
      if (!n) return Usage("--shared-seed is a 32-bit integer");
      // Parsed as signed and then reinterpreted, so negative input wraps: -1 becomes 4294967295.
      o.sharedSeed = static_cast<uint32_t>(*n);
    } else if (a == "--bot") {
      o.bot = value();
      if (!SimBot::IsKnown(o.bot)) return Usage("--bot is greedy, random or idle");
    } else if (a == "--deck") {
      auto parts = battletext::Split(value(), ',');
      if (parts.size() != 5) return Usage("--deck names five turret kinds");
      for (int k = 0; k < 5; ++k) {
        auto n = battletext::ParseInt(parts[k]);
        if (!n || *n < 1 || *n > Def::MAX_TURRET_COUNT) return Usage("--deck kinds are 1..63");
        // Kinds count from 1 on the command line and from 0 in the options: 1,2,3,4,5 is stored as
        // 0,1,2,3,4.
        o.deck[k] = *n - 1;
      }
    } else if (a == "--info-level") {
      auto n = battletext::ParseInt(value());
      if (!n || *n < 1 || *n > 12) return Usage("--info-level is 1..12");
      o.infoLevel = *n;
    } else if (a == "--max-seconds") {
      auto n = battletext::ParseInt(value());
      if (!n || *n < 1) return Usage("--max-seconds is a positive number of game seconds");
      o.maxGameSeconds = *n;
      maxGiven = true;
    } else if (a == "--resources") {
      resources = value();
    } else if (a == "--help" || a == "-h") {
      return Usage(nullptr);
    } else {
      return Usage(("unknown argument " + a).c_str());
    }
  }
  if (!maxGiven) o.maxGameSeconds = o.mode == BattleMode::Infinity ? 1800 : 3600;

  if (!StartSimEngine(o.sharedSeed, resources)) return 1;
  eng::Engine& engine = eng::Engine::Get();
  const eng::EngineConfig& cfg = engine.config();
  auto* root = eng::GameObject::Create("Game");
  auto* sim = root->AddComponent<SimBattle>();
  if (!sim->Setup(o)) {
    engine.Shutdown();
    return 1;
  }
  auto start = std::chrono::steady_clock::now();
  // A frame limit well past the game-time limit, so a stalled clock can never hang the run.
  int64_t maxFrames = static_cast<int64_t>((o.maxGameSeconds + 10) * cfg.frameRate * 2);
  // With a limit of 3600 and 30 frames a second the cap is 3610 * 30 * 2 = 216600 frames.
  engine.RunUntil([&] { return sim->finished(); }, maxFrames);
  SimResult r = sim->Summary();
  // The clock starts after setup and is read after Summary, so the figure covers the battle and
  // its summary but not loading.
  r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (json)
    std::cout << r.ToJson(sim->GameMode() == BattleMode::Stage && o.stage == 1 ? [&] {
      // Stage 1 reports the tutorial seed in place of the one in the options. Only a copy is
      // changed, so o keeps its own value.
      SimOptions shown = o;
      shown.seed = Def::TUTORIAL_SEED;
      return shown;
    }() : o) << "\n";
  else
    std::cout << r.ToText(o);
  // Comes after printing because the JSON branch still asks sim for its mode.
  engine.Shutdown();
  return 0;
}
