// The storage under load: its write-ahead log stays bounded, group commits keep each call whole, and reads run
// beside the writer.
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "server/backend/SqliteStorage.h"
#include "tests/server/BackendRoads.h"

namespace backend_test {
namespace {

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
    callers.emplace_back([&, c] {
      for (int i = 0; i < 200; ++i) {
        try {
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
  EXPECT_EQ(failed.load(), 50);
  EXPECT_EQ(b.fr, 16 * 200 - 50);
  EXPECT_LT(storage.commits(), storage.committedCalls()) << "calls waiting together share a commit";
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
      release.get_future().wait();
    });
  });
  inside.get_future().wait();
  backend::Balance seen;
  storage.Read([&](backend::StorageTx& tx) { seen = tx.GetBalance(player); });
  EXPECT_EQ(seen.rb, 5) << "the read saw the last commit while the writer was still inside its call";
  release.set_value();
  writer.join();
  storage.Read([&](backend::StorageTx& tx) { seen = tx.GetBalance(player); });
  EXPECT_EQ(seen.rb, 9);
  EXPECT_THROW(storage.Read([&](backend::StorageTx& tx) {
    tx.SetBalance(player, backend::Balance{1, 1});
  }),
               backend::StorageError);
}

}  // namespace
}  // namespace backend_test
