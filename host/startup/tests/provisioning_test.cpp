/*
 * Runs provision_databases on a throwaway install tree and data folder, then compares the printed
 * lines, the copied files and version.txt. The fixture fills the install tree with small text
 * files in place of real databases, and a test prepares the data folder as an earlier run might
 * have left it before calling run(). The recorded version drives the outcomes: absent means a
 * first start, equal means no copying, different means every database is replaced. One test swaps
 * in real SQLite files to check journal handling, and the last one covers find_resource_root
 * without the fixture.
 */
#include "startup/provisioning.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "core/sqlite_handles.hpp"

namespace fs = std::filesystem;

namespace tolmar {
namespace {

// These relative paths serve twice: under install/resources as the source and under the data
// folder as the target.
const char* kDatabases[] = {"fr/vigil9q4x_fr.db", "en/vigil9q4x_en.db", "es/vigil9q4x_es.db",
                            "pt/vigil9q4x_pt.db", "common/common.db"};

// A missing file reads as an empty string, so a comparison with expected text fails rather than
// throws.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Creates the parent folders and replaces whatever the file held.
void put(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

class Provisioning : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time in separate folders. The
    // remove_all below clears what an earlier process with the same id may have left.
    root_ = fs::temp_directory_path() /
            ("provisioning-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    // Each file's text includes its own path, so a copy that landed under the wrong name would
    // show.
    for (const char* db : kDatabases)
      put(root_ / "install/resources" / db, std::string("new ") + db);
    // The data folder is only named here, not created: a test that puts nothing in it starts as a
    // first run.
    data_ = root_ / "data/com.prophettolmar.org";
  }
  void TearDown() override { fs::remove_all(root_); }

  // Provisions as version 1.1.3 and returns the printed text. Without a resolver it uses the
  // install tree built in SetUp.
  std::string run(std::function<std::optional<fs::path>(const std::string&)> resolver = {}) {
    if (!resolver) resolver = resources_beside(root_ / "install");
    std::ostringstream out;
    provision_databases({data_, resolver, "1.1.3"}, out);
    return out.str();
  }

  fs::path root_, data_;
};

TEST_F(Provisioning, FirstStartInstallsEveryDatabaseAndTheVersion) {
  EXPECT_EQ(run(),
            "🆕 App run for the first time\n"
            "✅ Databases migrated successfully!\n"
            "should run migration: true\n");
  for (const char* db : kDatabases) EXPECT_EQ(slurp(data_ / db), std::string("new ") + db);
  EXPECT_EQ(slurp(data_ / "version.txt"), "1.1.3");
  // Nothing but the five databases and the version: no temporary files left behind.
  int entries = 0;
  // Adds 1 for a regular file and 0 for a folder, so the total is five databases plus version.txt.
  for (const auto& e : fs::recursive_directory_iterator(data_)) entries += e.is_regular_file();
  EXPECT_EQ(entries, 6);
}

TEST_F(Provisioning, SameVersionCopiesNothing) {
  // All of these must count as 1.1.3, whatever surrounds the number. The last literal is split
  // because a hex escape takes in every hex digit that follows, and would swallow the leading 1.
  for (const char* stored : {"1.1.3", "1.1.3\n", "  1.1.3 \r\n",
                             "\xC2\xA0"
                             "1.1.3\xE3\x80\x80"}) {
    put(data_ / "version.txt", stored);
    // Text that differs from the resource, so that an unwanted copy would be noticed.
    put(data_ / "fr/vigil9q4x_fr.db", "refreshed by the user");
    EXPECT_EQ(run(),
              "🔁 App started normally (no migration needed)\n"
              "should run migration: false\n")
        << stored;
    EXPECT_EQ(slurp(data_ / "fr/vigil9q4x_fr.db"), "refreshed by the user");
  }
}

TEST_F(Provisioning, OtherVersionReplacesEveryDatabase) {
  for (const char* stored : {"1.1.2", "1.1.3-beta", "1.1.3.0", "", "V1.1.3"}) {
    put(data_ / "version.txt", stored);
    // Reset in each round, since the round before left the new files in place.
    for (const char* db : kDatabases) put(data_ / db, "old");
    EXPECT_EQ(run(),
              "⬆️ App updated (version changed)\n"
              "✅ Databases migrated successfully!\n"
              "should run migration: true\n")
        << stored;
    for (const char* db : kDatabases) EXPECT_EQ(slurp(data_ / db), std::string("new ") + db);
    EXPECT_EQ(slurp(data_ / "version.txt"), "1.1.3");
  }
}

// Runs `sql` on the database at `file` through `db` (opened when null), answering the first value.
std::string sql_value(const fs::path& file, const std::string& sql, sqlite3* db = nullptr) {
  // Set only when the connection is opened here, so a caller's connection is left open at the end.
  sqlite3* own = nullptr;
  if (!db) {
    sqlite3_open(file.c_str(), &own);
    db = own;
  }
  std::string value;
  char* error = nullptr;
  // The callback runs once per row and overwrites `value`, so after several rows the first column
  // of the last one remains. SQL NULL becomes an empty string.
  const int rc = sqlite3_exec(
      db, sql.c_str(),
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "";
        return 0;
      },
      &value, &error);
  const SqliteText owned(error);
  // On failure the error text becomes the answer, so a failed comparison shows the cause.
  if (rc != SQLITE_OK) value = error ? error : sqlite3_errstr(rc);
  if (own) sqlite3_close(own);
  return value;
}

TEST_F(Provisioning, AReplacedDatabaseTakesNoStaleJournalOrWalFromTheOldOne) {
  // This test queries the result, so the placeholder text from SetUp gives way to a real database.
  const fs::path resource = root_ / "install/resources/fr/vigil9q4x_fr.db";
  fs::remove(resource);
  sql_value(resource, "CREATE TABLE sermons (title TEXT); INSERT INTO sermons VALUES ('new');");

  // The old copy was in WAL mode and the program ended while its WAL still held pages: the
  // state a crash or a killed process leaves behind.
  const fs::path old = data_ / "fr/vigil9q4x_fr.db";
  // SQLite creates a missing database file but not its folder.
  fs::create_directories(old.parent_path());
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(old.c_str(), &writer), SQLITE_OK);
  // With automatic checkpoints off, the table and its row stay in the WAL instead of moving to the
  // main file.
  sql_value(old,
            "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
            "CREATE TABLE sermons (title TEXT); INSERT INTO sermons VALUES ('old');",
            writer);
  // Saved while the connection is open, because closing the last connection checkpoints the WAL
  // and deletes both files. They are put back after the close to imitate a killed process.
  for (const char* suffix : {"-wal", "-shm"})
    fs::copy_file(old.string() + suffix, root_ / (std::string("kept") + suffix));
  sqlite3_close(writer);
  for (const char* suffix : {"-wal", "-shm"})
    fs::copy_file(root_ / (std::string("kept") + suffix), old.string() + suffix);
  put(old.string() + "-journal", "left by an interrupted write");
  // German is not among the installed databases, so its journal must survive.
  put(data_ / "de/vigil9q4x_de.db-journal", "not ours to touch");
  put(data_ / "version.txt", "1.1.2");

  run();

  for (const char* suffix : {"-journal", "-wal", "-shm"})
    EXPECT_FALSE(fs::exists(old.string() + suffix)) << suffix;
  // Had the old WAL stayed beside the new file, SQLite could have replayed its pages: the title
  // could read "old" or the check fail.
  EXPECT_EQ(sql_value(old, "SELECT title FROM sermons"), "new");
  EXPECT_EQ(sql_value(old, "PRAGMA quick_check"), "ok");
  EXPECT_TRUE(fs::exists(data_ / "de/vigil9q4x_de.db-journal"));
}

TEST_F(Provisioning, DatabasesOfOtherLanguagesAreLeftAlone) {
  put(data_ / "de/vigil9q4x_de.db", "downloaded");
  run();
  EXPECT_EQ(slurp(data_ / "de/vigil9q4x_de.db"), "downloaded");
}

TEST_F(Provisioning, MissingFrenchResourceLeavesFrenchAbsentAndGoesOn) {
  // The resolver still answers with a path, so the failure comes from the copy itself and is
  // reported with that path.
  fs::remove(root_ / "install/resources/fr/vigil9q4x_fr.db");
  put(data_ / "version.txt", "1.1.2");
  put(data_ / "fr/vigil9q4x_fr.db", "old");
  const std::string out = run();
  EXPECT_EQ(out,
            "⬆️ App updated (version changed)\n"
            "⚠️ Failed to copy " +
                (root_ / "install/resources/fr/vigil9q4x_fr.db").string() +
                ": No such file or directory\n"
                "✅ Databases migrated successfully!\n"
                "should run migration: true\n");
  // The old copy goes even though no new one could replace it.
  EXPECT_FALSE(fs::exists(data_ / "fr/vigil9q4x_fr.db"));
  EXPECT_EQ(slurp(data_ / "en/vigil9q4x_en.db"), "new en/vigil9q4x_en.db");
  // The version is recorded despite the failed copy, so the next start of 1.1.3 counts as a normal
  // one.
  EXPECT_EQ(slurp(data_ / "version.txt"), "1.1.3");
}

TEST_F(Provisioning, UnresolvableCommonResourceStopsBeforeTheVersion) {
  put(data_ / "version.txt", "1.1.2");
  // Finds everything but the common database. `rel` already starts with "resources/", since
  // joining it to the install folder reaches the files from SetUp.
  const std::string out = run([&](const std::string& rel) -> std::optional<fs::path> {
    if (rel.find("common") != std::string::npos) return std::nullopt;
    return root_ / "install" / rel;
  });
  EXPECT_EQ(out,
            "⬆️ App updated (version changed)\n"
            "⚠️ common.db resource not found, skipping common database\n");
  EXPECT_EQ(slurp(data_ / "en/vigil9q4x_en.db"), "new en/vigil9q4x_en.db");
  // The old version stays on record, so the next start sees a change again and retries.
  EXPECT_EQ(slurp(data_ / "version.txt"), "1.1.2");
}

// A language without a resource is skipped with a warning, but the missing common database ends
// the run. No version is written, so the next start is again a first one.
TEST_F(Provisioning, NoResourceFolderAtAll) {
  const std::string out = run([](const std::string&) { return std::optional<fs::path>(); });
  EXPECT_EQ(out,
            "🆕 App run for the first time\n"
            "⚠️ Resource for locale 'fr' not found, skipping\n"
            "⚠️ Resource for locale 'en' not found, skipping\n"
            "⚠️ Resource for locale 'es' not found, skipping\n"
            "⚠️ Resource for locale 'pt' not found, skipping\n"
            "⚠️ common.db resource not found, skipping common database\n");
  EXPECT_FALSE(fs::exists(data_ / "version.txt"));
}

TEST_F(Provisioning, UnknownDataFolderSkipsEverything) {
  std::ostringstream out;
  // The first field carries either the folder or the error that prevented finding it. The error is
  // printed and nothing else is attempted.
  EXPECT_FALSE(provision_databases(
      {DataDirError{"no home folder"}, resources_beside(root_ / "install"), "1.1.3"}, out));
  EXPECT_EQ(out.str(), "⚠️ Failed to get app data dir: no home folder, skipping migration\n");
}

TEST_F(Provisioning, CopiesKeepPermissionBits) {
  // Set explicitly on the source, so the expected mode does not depend on the umask of the test
  // run.
  fs::permissions(root_ / "install/resources/common/common.db", fs::perms(0640));
  run();
  struct stat st {};
  ASSERT_EQ(::stat((data_ / "common/common.db").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(Provisioning, UnwritableVersionFileIsReportedAndTheRestHolds) {
  // A folder where version.txt should be: reading fails (counts as empty), writing fails.
  fs::create_directories(data_ / "version.txt");
  const std::string out = run();
  // Searched for piece by piece, because the system's reason after the version.txt warning is not
  // fixed here.
  EXPECT_NE(out.find("⬆️ App updated (version changed)\n"), std::string::npos);
  EXPECT_NE(out.find("⚠️ Failed to update version.txt: "), std::string::npos);
  EXPECT_NE(out.find("✅ Databases migrated successfully!\nshould run migration: true\n"),
            std::string::npos);
}

// The answer is the folder that contains "resources": one level above the build folder, or
// share/zevozad-tolmar beside bin. The program files themselves are never created, so only the
// folders matter.
TEST(ResourceRoot, BuildTreeAndInstalledTree) {
  const fs::path root = fs::temp_directory_path() / ("resroot-" + std::to_string(::getpid()));
  fs::create_directories(root / "tree/build");
  fs::create_directories(root / "tree/resources");
  fs::create_directories(root / "prefix/bin");
  fs::create_directories(root / "prefix/share/zevozad-tolmar/resources");
  // Compared in canonical form, since the temporary folder may itself be reached through a link.
  EXPECT_EQ(find_resource_root(root / "tree/build/zevozad-tolmar"), fs::canonical(root / "tree"));
  EXPECT_EQ(find_resource_root(root / "prefix/bin/zevozad-tolmar"),
            fs::canonical(root / "prefix/share/zevozad-tolmar"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace tolmar
