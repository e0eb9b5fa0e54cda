// The storage under load: its write-ahead log stays bounded, group commits keep each call whole, and reads run
// beside the writer.
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include "server/backend/SqliteStorage.h"
#include "tests/server/BackendRoads.h"

namespace backend_test {
namespace {

// Puts SqliteStorage under many threads and checks what lands in the database and how many commits
// it took. Writers hand a callback to Transact, which returns after the commit or passes on the
// callback's exception; readers do the same with Read. Each test opens its own storage on a fresh
// file and joins its threads before it checks the results. Two tests park a writer inside its
// callback with a pair of promises, so that the order of events is fixed and not left to timing.
class SqliteStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    db_ = (dir_ / "backend.db").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
  std::string db_;
};

TEST_F(SqliteStorageTest, TheLogStaysBoundedUnderASustainedWriteLoad) {
  backend::SqliteStorage::Options options;
  options.checkpointPages = 100;
  options.walLimitPages = 1000;  // 4 MB
  backend::SqliteStorage storage(db_, options);
  int64_t player = 0;
  storage.Transact([&](backend::StorageTx& tx) { player = tx.CreatePlayer("p", "c", "h", 0); });
  // Eight writers, 32 MB of events in all: eight times the bound.
  const std::string body(2048, 'e');
  std::vector<std::thread> writers;
  for (int w = 0; w < 8; ++w) {
    writers.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        storage.Transact([&](backend::StorageTx& tx) { tx.AddEvent(player, "Load", body, i); });
      }
    });
  }
  for (auto& t : writers) t.join();
  // Three times the configured limit, which leaves room for the log to overshoot while writers are
  // busy. A log that was never checkpointed would have to hold more than the 32 MB of event bodies
  // and would fail clearly.
  EXPECT_LT(storage.LargestWalBytes(), 12 * 1024 * 1024) << "the log was checkpointed while the writers ran";
  EXPECT_GT(storage.commits(), 0);
}

TEST_F(SqliteStorageTest, AGroupCommitKeepsEachCallWholeAndAnswersAfterItsCommit) {
  backend::SqliteStorage storage(db_);
  int64_t player = 0;
  storage.Transact([&](backend::StorageTx& tx) {
    player = tx.CreatePlayer("p", "c", "h", 0);
    tx.SetBalance(player, backend::Balance{0, 0});
  });
  std::atomic<int> failed{0};
  std::vector<std::thread> callers;
  for (int c = 0; c < 16; ++c) {
    // The caller's number is captured by value, because the loop changes it while the threads run.
    callers.emplace_back([&, c] {
      for (int i = 0; i < 200; ++i) {
        try {
          // Reads the balance and writes it back one higher, with no lock in the test. If two
          // calls ever worked from the same old balance, an increment would be lost and the sum at
          // the end would be too low.
          storage.Transact([&](backend::StorageTx& tx) {
            backend::Balance b = tx.GetBalance(player);
            b.fr += 1;
            tx.SetBalance(player, b);
            // Every fourth call of one caller fails after its write: only that call's write goes.
            if (c == 0 && i % 4 == 0) throw std::runtime_error("halfway");
          });
        } catch (const std::runtime_error&) {
          ++failed;
        }
      }
    });
  }
  for (auto& t : callers) t.join();
  backend::Balance b;
  storage.Read([&](backend::StorageTx& tx) { b = tx.GetBalance(player); });
  // Caller 0 fails at 0, 4, 8 and so on up to 196, which is 50 of its 200 calls. The balance must
  // then be 3200 - 50 = 3150.
  EXPECT_EQ(failed.load(), 50);
  EXPECT_EQ(b.fr, 16 * 200 - 50);
  EXPECT_LT(storage.commits(), storage.committedCalls()) << "calls waiting together share a commit";
}

// Calls queued behind a busy writer go into one commit; each keeps exactly its own outcome there: a failing call
// undoes only its own writes, and its neighbours' writes to the same row stay.
TEST_F(SqliteStorageTest, OneGroupOfGoodAndFailingCallsKeepsEachCallsOwnOutcome) {
  struct Case {
    const char* name;
    int64_t add;       // added to the shared free rubies
    bool breaksCheck;  // then writes a negative balance, which the table refuses
    bool throws;       // then throws
  };
  // Each case adds a different power of ten, so the digits of the final balance show whose write
  // survived. The good cases add 1, 100 and 10000, so 10101 must remain.
  const std::vector<Case> cases = {
      {"adds one", 1, false, false},
      {"adds ten and throws", 10, false, true},
      {"adds a hundred", 100, false, false},
      {"adds a thousand and breaks the table's check", 1000, true, false},
      {"adds ten thousand", 10000, false, false},
      {"adds a hundred thousand and throws", 100000, false, true},
  };
  backend::SqliteStorage storage(db_);
  int64_t player = 0;
  storage.Transact([&](backend::StorageTx& tx) {
    player = tx.CreatePlayer("p", "c", "h", 0);
    tx.SetBalance(player, backend::Balance{0, 0});
  });

  // A call holds the writer while the cases queue up behind it.
  std::promise<void> inside, release;
  std::thread holder([&] {
    storage.Transact([&](backend::StorageTx&) {
      inside.set_value();
      release.get_future().wait();
    });
  });
  // The holder is now inside its call and has not committed, so the counters read next include
  // neither its commit nor those of the queued calls.
  inside.get_future().wait();
  const int64_t commitsBefore = storage.commits();
  const int64_t callsBefore = storage.committedCalls();
  // Sized before the threads start, so each caller writes to a slot of its own and no lock is
  // needed.
  std::vector<std::string> outcome(cases.size());
  std::vector<std::thread> callers;
  for (size_t i = 0; i < cases.size(); ++i) {
    callers.emplace_back([&, i] {
      const Case& c = cases[i];
      try {
        storage.Transact([&](backend::StorageTx& tx) {
          backend::Balance b = tx.GetBalance(player);
          b.fr += c.add;
          tx.SetBalance(player, b);
          // A second kind of write, in a row named after the case. It shows that a failing call
          // loses all it wrote and not just its balance.
          tx.SetReadOnly(player, c.name, "written");
          if (c.breaksCheck) tx.SetBalance(player, backend::Balance{-1, 0});
          if (c.throws) throw std::runtime_error(c.name);
        });
        outcome[i] = "committed";
      } catch (const backend::StorageError&) {
        outcome[i] = "refused by the table";
      } catch (const std::runtime_error& e) {
        outcome[i] = e.what();
      }
    });
  }
  // The holder may go on only when all six calls are in the queue. One that came later could miss
  // the group and add a commit of its own. The polling gives up after 2000 rounds of at least a
  // millisecond.
  for (int i = 0; i < 2000 && storage.queuedWrites() < cases.size(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(storage.queuedWrites(), cases.size());
  release.set_value();
  holder.join();
  for (auto& t : callers) t.join();
  EXPECT_EQ(storage.commits() - commitsBefore, 2) << "the holder's commit, then one for all the queued calls";
  // Failed calls count here as well: six queued calls and the holder make seven, although three of
  // the six left nothing behind.
  EXPECT_EQ(storage.committedCalls() - callsBefore, static_cast<int64_t>(cases.size()) + 1);

  backend::Balance b;
  std::map<std::string, std::string> rows;
  storage.Read([&](backend::StorageTx& tx) {
    b = tx.GetBalance(player);
    rows = tx.ReadOnlyData(player);
  });
  int64_t kept = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const bool good = !c.throws && !c.breaksCheck;
    const std::string expected = good ? "committed" : c.breaksCheck ? "refused by the table" : c.name;
    EXPECT_EQ(outcome[i], expected) << c.name;
    EXPECT_EQ(rows.count(c.name), good ? 1u : 0u) << c.name;
    if (good) kept += c.add;
  }
  EXPECT_EQ(b.fr, kept);
  EXPECT_EQ(b.rb, 0);
}

TEST_F(SqliteStorageTest, ReadsRunBesideAWriteAndCannotWrite) {
  backend::SqliteStorage storage(db_);
  int64_t player = 0;
  storage.Transact([&](backend::StorageTx& tx) {
    player = tx.CreatePlayer("p", "c", "h", 0);
    tx.SetBalance(player, backend::Balance{5, 0});
  });
  std::promise<void> inside, release;
  auto writer = std::thread([&] {
    storage.Transact([&](backend::StorageTx& tx) {
      tx.SetBalance(player, backend::Balance{9, 0});
      inside.set_value();
      // The new balance is written but not committed while the writer waits here.
      release.get_future().wait();
    });
  });
  inside.get_future().wait();
  backend::Balance seen;
  // The writer is released only after this read returns. A read that had to wait for the writer
  // would therefore hang the test.
  storage.Read([&](backend::StorageTx& tx) { seen = tx.GetBalance(player); });
  EXPECT_EQ(seen.rb, 5) << "the read saw the last commit while the writer was still inside its call";
  release.set_value();
  writer.join();
  storage.Read([&](backend::StorageTx& tx) { seen = tx.GetBalance(player); });
  EXPECT_EQ(seen.rb, 9);
  // Read hands out the same StorageTx type, so a write compiles; it is refused only when it runs.
  EXPECT_THROW(storage.Read([&](backend::StorageTx& tx) {
    tx.SetBalance(player, backend::Balance{1, 1});
  }),
               backend::StorageError);
}

}  // namespace
}  // namespace backend_test
