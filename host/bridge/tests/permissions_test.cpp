/*
 * Checks the standard permission set and the splitting of operation names. A listed "plugin:"
 * operation passes, another one gets a refusal that names it, and a name without that prefix is
 * not the set's concern.
 */
#include "bridge/permissions.hpp"

#include <gtest/gtest.h>

namespace tolmar {
namespace {

TEST(PermissionSet, AllowsTheListedOperationsAndRefusesTheRest) {
  const auto set = PermissionSet::standard();
  const char* allowed[] = {
      "plugin:event|listen", "plugin:fs|read_file",    "plugin:fs|write_file",
      "plugin:path|join",    "plugin:process|restart", "plugin:resources|close",
      "plugin:shell|open",   "plugin:sql|select",      "plugin:updater|download_and_install"};
  // Besides unlisted operations, the table ends with malformed names, where the service, the bar
  // or the operation is absent; they must be refused with the same text.
  const char* refused[] = {"plugin:event|emit_all",
                           "plugin:fs|chmod",
                           "plugin:path|home_dir",
                           "plugin:process|kill",
                           "plugin:resources|open",
                           "plugin:shell|execute",
                           "plugin:sql|drop",
                           "plugin:updater|rollback",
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

// Being allowed does not mean a command exists: PlatformOps still turns away resolve_db_info as
// not a platform operation.
TEST(PermissionSet, HostCommandsAreOutsideTheSet) {
  const auto set = PermissionSet::standard();
  for (const char* cmd : {"resolve_db_info", "fetch_blob", "download_audio"})
    EXPECT_TRUE(set.allowed(cmd)) << cmd;
}

TEST(PermissionSet, SplitsOperationNames) {
  // The prefix is dropped and the rest cut at the bar; without either of them there is no result.
  EXPECT_EQ(split_platform_op("plugin:sql|select"),
            (std::pair<std::string, std::string>{"sql", "select"}));
  EXPECT_EQ(split_platform_op("sql|select"), std::nullopt);
  EXPECT_EQ(split_platform_op("plugin:sql"), std::nullopt);
}

}  // namespace
}  // namespace tolmar
