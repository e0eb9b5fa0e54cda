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

#include "server/backend/Storage.h"

struct sqlite3;

namespace backend {

class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// SQLite store: one connection in WAL mode, one immediate transaction per call (calls run one after another on
// the store's writer thread, so two spends of one wallet can never interleave), prepared statements kept for the
// connection's life, and a schema version table that the migrations move forward at open. WAL checkpoints run on a
// thread of their own, on their own connection, so no call waits for the disk flush a checkpoint makes.
class SqliteStorage final : public Storage {
 public:
  // Opens (creating when missing) the database file; throws StorageError when it cannot.
  explicit SqliteStorage(const std::string& path);
  ~SqliteStorage() override;

  void Transact(const std::function<void(StorageTx&)>& fn) override;

  static int SchemaVersion();  // the version this build migrates to
  int StoredSchemaVersion();

 private:
  class Tx;
  void Exec(const char* sql);
  void Migrate();
  void CheckpointLoop(std::string path);
  static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

  void WriterLoop();

  sqlite3* db_ = nullptr;
  std::unique_ptr<Tx> tx_;

  // Every transaction runs on one writer thread, fed by a queue: the connection is never handed from thread to
  // thread, so a busy server never waits for a woken thread to be scheduled before the next call can start.
  struct Job {
    const std::function<void(StorageTx&)>* fn;
    std::promise<void> done;
  };
  std::mutex queueMutex_;
  std::condition_variable queueWake_;
  std::deque<Job*> queue_;
  bool closing_ = false;
  std::thread writer_;

  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  std::atomic<bool> checkpointDue_{false};
  bool stopping_ = false;
  std::thread checkpointer_;
};

}  // namespace backend
