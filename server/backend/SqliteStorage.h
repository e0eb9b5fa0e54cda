#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/backend/Storage.h"

struct sqlite3;

namespace backend {

class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// SQLite store in WAL mode with one writer connection and a pool of read connections.
//
// Writes: every Transact call is queued to the writer thread, which commits the calls waiting at that moment in
// one transaction (a group commit), each inside a savepoint of its own: a call that throws is rolled back alone,
// and every call is answered only after the commit that holds it. Two spends of one wallet can never interleave.
// Posted records (Post) ride along with the next group, or wait a few milliseconds for company.
// Reads: Read runs on one of the read connections, on a snapshot that the writer does not block.
// The write-ahead log is checkpointed while serving: a checkpointer thread copies it back passively once it has
// grown past checkpointPages, and when a sustained load keeps it from ever being fully copied, the writer itself
// runs a restarting checkpoint between two groups once it passes walLimitPages, so the log stays bounded.
// A schema version table is moved forward by the migrations at open.
class SqliteStorage final : public Storage {
 public:
  struct Options {
    int readers = 8;    // read connections (0: reads go through the writer)
    int maxGroup = 64;  // calls committed together at most
    int checkpointPages = 1000;
    int walLimitPages = 16384;  // 64 MB of 4 KB pages
  };

  // Opens (creating when missing) the database file; throws StorageError when it cannot.
  explicit SqliteStorage(const std::string& path);
  SqliteStorage(const std::string& path, Options options);
  ~SqliteStorage() override;

  void Transact(const std::function<void(StorageTx&)>& fn) override;
  void Read(const std::function<void(StorageTx&)>& fn) override;
  void Post(std::function<void(StorageTx&)> fn) override;

  static int SchemaVersion();  // the version this build migrates to
  int StoredSchemaVersion();
  // The write-ahead log's file size now, and the largest it has been since the open (tests, benchmarks).
  int64_t WalBytes() const;
  int64_t LargestWalBytes() const { return largestWal_.load(); }
  // Commits so far, and the calls they held (a group commit holds several).
  int64_t commits() const { return commits_.load(); }
  int64_t committedCalls() const { return committedCalls_.load(); }
  // Calls and posted records waiting for their turn on the writer (tests).
  size_t queuedWrites();

 private:
  class Tx;
  struct Reader;
  struct Job {
    std::function<void(StorageTx&)> owned;  // Post keeps its function here
    const std::function<void(StorageTx&)>* fn = nullptr;
    std::promise<void>* done = nullptr;  // null: a posted record, which nobody waits for
    std::exception_ptr failure;
  };

  void Exec(const char* sql);
  void Migrate();
  void CheckpointLoop();
  static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);
  void WriterLoop();
  void RunGroup(std::vector<Job*>& group);
  void BoundLog();
  void NoteWalSize();

  std::string path_;
  Options options_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Tx> tx_;

  std::mutex queueMutex_;
  std::deque<Job*> queue_;
  std::condition_variable writerWake_;
  bool writerIdle_ = false;       // the writer thread sleeps with nothing to do
  bool writerGathering_ = false;  // the writer thread holds posted records back for company
  bool closing_ = false;
  std::thread writer_;

  std::mutex readersMutex_;
  std::condition_variable readerFree_;
  std::vector<std::unique_ptr<Reader>> readers_;
  std::vector<Reader*> idleReaders_;

  std::mutex checkpointRun_;  // held while a checkpoint runs, on either connection
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  std::atomic<bool> checkpointDue_{false};
  std::atomic<int> walPages_{0};
  std::atomic<int64_t> largestWal_{0};
  std::atomic<int64_t> commits_{0};
  std::atomic<int64_t> committedCalls_{0};
  bool stopping_ = false;
  std::thread checkpointer_;
};

}  // namespace backend
