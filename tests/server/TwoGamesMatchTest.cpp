// A whole PvP match between two headless games, each its own td process with its own data, through a
// td-relay child and a td-server child on 127.0.0.1. Each game is played by an input script that
// presses what a player presses: sign in, the lobby's battle page, its PvP entry, and in the battle
// one player summons while the other only watches. Both battles must end decided, one win and one
// loss, and each game's copy of the other's side must equal that side as its owner ended it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/CSaveGame.h"
#include "engine/app/Engine.h"
#include "engine/prefs/SecurePrefs.h"
#include "tests/server/ServerProcess.h"

namespace {

namespace fs = std::filesystem;

// A first-run player who has finished the tutorial, written by the game's own save writer: the
// lobby's buttons answer only after it.
void SeedPlayer(const fs::path& data) {
  eng::EngineConfig cfg;
  cfg.headless = true;
  cfg.logToFile = false;
  cfg.data = data.string();
  ASSERT_TRUE(eng::Engine::Get().Init(cfg));
  eng::SecurePrefs::Reload();
  CSaveGame save = CSaveGame::LoadFromDisk();
  save.data.TutorialState = 3;
  EXPECT_TRUE(save.SaveToDisk());
  eng::Engine::Get().Shutdown();
}

pid_t StartGame(const std::vector<std::string>& args, const fs::path& output) {
  std::vector<std::string> all = {TD_GAME_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string out = output.string();
  pid_t pid = fork();
  if (pid == 0) {
    FILE* f = std::fopen(out.c_str(), "w");
    if (f) {
      dup2(fileno(f), STDOUT_FILENO);
      dup2(fileno(f), STDERR_FILENO);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// The exit status, or -1 when the game had to be stopped after the time-out.
int WaitGame(pid_t pid, std::chrono::steady_clock::time_point until) {
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

struct Result {
  std::string outcome, own, opponent;
  int refused = -1;
};

Result ReadResult(const fs::path& log) {
  std::ifstream in(log);
  std::string line;
  static const std::regex kLine(
      R"(pvp-result: (win|lose), (\d+) messages refused; own side: (.*); opponent's side: (.*)$)");
  Result r;
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_search(line, m, kLine)) r = {m[1], m[3], m[4], std::stoi(m[2])};
  }
  return r;
}

std::string Tail(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  std::string t = s.str();
  return t.size() > 4000 ? t.substr(t.size() - 4000) : t;
}

TEST(TwoGames, TwoHeadlessGamesPlayAWholePvpMatchThroughTheRelayAndAgree) {
  fs::path dir = fs::temp_directory_path() / ("td-two-games-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ServerProcess server;
  ASSERT_TRUE(server.Start(TD_SERVER_PATH, {"--db", (dir / "backend.db").string(), "--title-data", TD_TITLE_DATA_DIR}));
  ServerProcess relay;
  ASSERT_TRUE(relay.Start(TD_RELAY_PATH, {"--backend", server.url()}));

  const char* names[2] = {"Summoner", "Watcher"};
  pid_t games[2];
  for (int i = 0; i < 2; ++i) {
    fs::path data = dir / names[i];
    fs::create_directories(data);
    SeedPlayer(data);
    std::ofstream script(dir / (std::string(names[i]) + ".script"));
    script << "press UI/Screen/TapSignin/ButtonSignin\n"
           << "type UI/Screen/TapNickName/Input " << names[i] << "\n"
           << "press UI/Screen/TapNickName/ButtonNickname\n"
           << "press UI/Main/BottomBar/ButtonBattle\n"
           << "press UI/Main/Pages/PageBattle/ButtonVs\n"
           << (i == 0 ? "repeat UI/HUD/PvpUi/ButtonRandom until UI/UIPopup/ResultPvpPopup\n"
                      : "wait UI/UIPopup/ResultPvpPopup\n")
           << "quit\n";
  }
  for (int i = 0; i < 2; ++i) {
    fs::path data = dir / names[i];
    games[i] = StartGame({"--headless", "--data", data.string(), "--backend", server.url(), "--relay",
                          "127.0.0.1:" + std::to_string(relay.port()), "--input-script",
                          (dir / (std::string(names[i]) + ".script")).string(), "--frames", "15000"},
                         dir / (std::string(names[i]) + ".out"));
    ASSERT_GT(games[i], 0);
  }
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(270);
  Result results[2];
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(WaitGame(games[i], until), 0) << names[i] << ":\n" << Tail(dir / names[i] / "td.log");
    results[i] = ReadResult(dir / names[i] / "td.log");
  }
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(names[i]);
    ASSERT_FALSE(results[i].outcome.empty()) << "no decided battle:\n" << Tail(dir / names[i] / "td.log");
    EXPECT_EQ(results[i].refused, 0);
  }
  EXPECT_EQ(results[0].outcome, "win") << "the player who summons beats the one who only watches";
  EXPECT_EQ(results[1].outcome, "lose");
  // Each game's copy of the other side is that side as its owner ended the battle.
  EXPECT_EQ(results[0].opponent, results[1].own);
  EXPECT_EQ(results[1].opponent, results[0].own);
  EXPECT_NE(results[0].own.find(':'), std::string::npos) << "the summoner has turrets: " << results[0].own;
  EXPECT_TRUE(relay.Alive());
  relay.Stop();
  server.Stop();
  // A failed run leaves its folder (both games' logs and data) for a look.
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
