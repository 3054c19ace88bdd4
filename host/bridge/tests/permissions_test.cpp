/*
 * Checks the standard permission set against lists of operation names; check gives nothing for an
 * allowed name and a refusal text otherwise. The user store's names are also looked up in the
 * handler table and among the store's own operations, so a name missing from one of the three
 * fails here.
 */
#include "bridge/permissions.hpp"

#include <gtest/gtest.h>

#include "bridge/platform_call.hpp"
#include "user_store/ops.hpp"

namespace tolmar {
namespace {

TEST(PermissionSet, AllowsTheListedOperationsAndRefusesTheRest) {
  const auto set = PermissionSet::standard();
  const char* allowed[] = {
      "plugin:event|listen",     "plugin:fs|read_file",    "plugin:fs|write_file",
      "plugin:path|join",        "plugin:process|restart", "plugin:resources|close",
      "plugin:shell|open",       "plugin:sql|select",      "plugin:updater|download_and_install",
      "plugin:user|marks_import"};
  // After unlisted operations and unlisted plugins come malformed names: no plugin, no separator,
  // an empty operation and an empty plugin part. They get the same refusal text as the rest.
  const char* refused[] = {"plugin:event|emit_all",
                           "plugin:fs|chmod",
                           "plugin:path|home_dir",
                           "plugin:process|kill",
                           "plugin:resources|open",
                           "plugin:shell|execute",
                           "plugin:sql|drop",
                           "plugin:updater|rollback",
                           "plugin:user|vacuum",
                           "plugin:opener|open_url",
                           "plugin:opener|open_path",
                           "plugin:http|fetch",
                           "plugin:",
                           "plugin:fs",
                           "plugin:fs|",
                           "plugin:|read_file"};
  for (const char* op : allowed) EXPECT_EQ(set.check(op), std::nullopt) << op;
  for (const char* op : refused)
    EXPECT_EQ(set.check(op), std::string(op) + " not allowed by the permission set");
}

// The page's user store client calls each of these; each must be allowed, tabled and carried out.
TEST(PermissionSet, AllowsEveryUserStoreOperationAndEachHasItsHandler) {
  const auto set = PermissionSet::standard();
  for (const char* name :
       {"status", "setting_get", "setting_set", "reading_set", "reading_get", "reading_last",
        "reading_marks", "reading_unread", "listening_set", "listening_get", "listening_many",
        "listening_unheard", "history_get", "history_set", "marks_list", "mark_put", "mark_delete",
        "marks_import"}) {
    EXPECT_EQ(set.check(std::string("plugin:user|") + name), std::nullopt) << name;
    // The table is keyed without the "plugin:" prefix, so status is looked up as user|status,
    // while find_op below takes the bare name.
    const auto* handler = find_platform_handler(std::string("user|") + name);
    ASSERT_NE(handler, nullptr) << name;
    EXPECT_NE(handler->later, nullptr) << name;
    EXPECT_NE(user_store::find_op(name), nullptr) << name;
  }
}

TEST(PermissionSet, HostCommandsAreOutsideTheSet) {
  const auto set = PermissionSet::standard();
  // The set does not judge names without the "plugin:" prefix. A true answer here therefore does
  // not mean that the name is a platform operation; PlatformOps::handle rejects resolve_db_info
  // with a message of its own.
  for (const char* cmd : {"resolve_db_info", "fetch_blob", "download_audio"})
    EXPECT_TRUE(set.allowed(cmd)) << cmd;
}

TEST(PermissionSet, SplitsOperationNames) {
  EXPECT_EQ(split_platform_op("plugin:sql|select"),
            (std::pair<std::string, std::string>{"sql", "select"}));
  // Prefix and separator are both required; without either the answer is nullopt, not a
  // half-filled pair.
  EXPECT_EQ(split_platform_op("sql|select"), std::nullopt);
  EXPECT_EQ(split_platform_op("plugin:sql"), std::nullopt);
}

}  // namespace
}  // namespace tolmar
