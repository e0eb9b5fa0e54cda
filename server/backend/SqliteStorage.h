#pragma once
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "server/backend/Storage.h"

struct sqlite3;

namespace backend {

class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// SQLite store: one connection in WAL mode, one immediate transaction per call (calls are serialised, so two
// spends of one wallet can never interleave), prepared statements kept for the connection's life, and a schema
// version table that the migrations move forward at open.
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

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
  std::unique_ptr<Tx> tx_;
};

}  // namespace backend
