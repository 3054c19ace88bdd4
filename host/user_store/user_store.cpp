/*
 * Opens the store's database, then runs named operations on it, each in a transaction committed
 * only after the operation has returned. The constructor reads the clock once, so the moved file's
 * name, the notice and the backup share one moment. Opening comes first because the notice and the
 * backup use its connection.
 */
#include "user_store/user_store.hpp"

#include <stdexcept>

#include "user_store/daily_backup.hpp"
#include "user_store/ops.hpp"
#include "user_store/statement.hpp"
#include "user_store/store_file.hpp"

namespace tolmar::user_store {
namespace {

long long millis(std::chrono::system_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

}  // namespace

UserStore::UserStore(const std::filesystem::path& dir, Clock clock, std::ostream& log)
    : clock_(std::move(clock)) {
  const auto now = clock_();
  auto opened = open_store_file(dir, now);
  db_ = std::move(opened.db);
  if (opened.moved_aside) {
    log << "user store: " << (dir / kStoreFile).string() << " could not be read; moved aside as "
        << *opened.moved_aside << ", a new one started" << std::endl;
    Transaction tx(db_.get());
    Statement(db_.get(), "INSERT INTO notices (file, kind, recorded) VALUES (?, 'moved_aside', ?)")
        .bind(*opened.moved_aside)
        .bind(millis(now))
        .run();
    tx.commit();
  }
  try {
    back_up_daily(db_.get(), dir / "backups", now);
  } catch (const std::exception& e) {
    log << "user store: no backup today: " << e.what() << std::endl;
  }
}

Json UserStore::call(const std::string& op, const nlohmann::json& args) {
  const std::string name = "plugin:user|" + op;
  const Op run = find_op(op);
  if (run == nullptr) throw std::invalid_argument(name + " is not supported by this host");
  const StoreArgs checks(name, args);
  // Begun only after the name is found, so an unknown operation never starts a transaction. A
  // throw from run skips the commit.
  Transaction tx(db_.get());
  OpCall call{db_.get(), checks, millis(clock_())};
  Json answer = run(call);
  tx.commit();
  return answer;
}

}  // namespace tolmar::user_store
