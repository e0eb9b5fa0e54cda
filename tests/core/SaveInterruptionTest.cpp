#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "core/CSaveGame.h"
#include "core/PlayerInfo.h"
#include "engine/prefs/SecurePrefs.h"
#include "tests/core/CoreFixture.h"

namespace {

using coretest::CoreTest;

class SaveInterruptionTest : public CoreTest {};

// A child process keeps earning a coin and saving, reporting each finished save through a pipe; it is
// killed at a random moment. Whatever was saved before the kill must load again, whole.
TEST_F(SaveInterruptionTest, AKilledSaveLosesNothingSavedBeforeIt) {
  PlayerInfo& p = StartGame();
  p.SaveProgress();
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayUs(0, 15000);
  int floor = p.Coin();

  for (int attempt = 0; attempt < 50; ++attempt) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      eng::SecurePrefs::Reload();
      p.mProgress = CSaveGame::LoadFromDisk();
      for (;;) {
        p.AddCoin(1);
        p.SaveProgress();
        int coins = p.Coin();
        if (::write(fds[1], &coins, sizeof coins) != sizeof coins) ::_exit(2);
      }
    }
    ::close(fds[1]);
    // Every other child is killed only after its first finished save, so the kills also land in later
    // saves on a slow machine, where a child may need longer than the longest delay to start.
    if (attempt % 2 == 1) {
      pollfd firstSave{fds[0], POLLIN, 0};
      ::poll(&firstSave, 1, 10000);
    }
    ::usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    int reported = floor;
    int value = 0;
    while (::read(fds[0], &value, sizeof value) == sizeof value) reported = value;
    ::close(fds[0]);

    eng::SecurePrefs::Reload();
    ASSERT_TRUE(eng::SecurePrefs::lastKeptAside().empty()) << "attempt " << attempt;
    std::string text = eng::SecurePrefs::GetString("ameState");
    int bad = -1;
    auto stored = CSaveGame::FromString(text, &bad);
    ASSERT_TRUE(stored) << "attempt " << attempt << ": the stored record is not whole";
    EXPECT_EQ(bad, 0);
    EXPECT_GE(stored->data.Coin, reported) << "attempt " << attempt << " lost a finished save";
    EXPECT_LE(stored->data.Coin, reported + 1) << "attempt " << attempt;
    floor = stored->data.Coin;
  }
  EXPECT_GT(floor, 500) << "the children never finished a save";
}

}  // namespace
