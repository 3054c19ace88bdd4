/*
 * Exercises durable writes and copies on real files, each test in a TempDir of its own. Failures
 * are provoked through the file system itself: a folder at the target, a file size limit, a
 * missing folder, unsuitable sources and symbolic links. After a failure the tests compare the old
 * content and count folder entries, which is how a forgotten temporary file would show.
 */
#include "core/durable_file.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "services/tests/temp_dir.hpp"

namespace tolmar {
namespace {

using testing::read_text;
using testing::TempDir;
using testing::write_text;

// The span borrows the string. In a call such as span_of("y") the temporary string lives until the
// whole statement ends, which covers the write; a span kept longer would dangle.
std::span<const std::uint8_t> span_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Counts direct children only, names with a leading dot included, so a leftover
// ".f.db.<random>.tmp" is counted.
std::size_t entries_in(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                std::filesystem::directory_iterator{}));
}

TEST(DurableFile, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  // The old text is longer on purpose: writing "new" over it in place without truncating would
  // leave "newuch longer old content".
  write_text(dir / "f.db", "a much longer old content");
  const std::string fresh = "new";
  write_file_durably(dir / "f.db", span_of(fresh));
  EXPECT_EQ(read_text(dir / "f.db"), "new");
  EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(DurableFile, KeepsTheOldModeOrTakesTheOneGiven) {
  TempDir dir;
  write_text(dir / "old", "x");
  // 0600 differs from the 0644 default, so the check can tell a kept mode from a defaulted one.
  std::filesystem::permissions(dir / "old", std::filesystem::perms(0600));
  write_file_durably(dir / "old", span_of("y"));
  EXPECT_EQ(std::filesystem::status(dir / "old").permissions(), std::filesystem::perms(0600));

  write_file_durably(dir / "program", span_of("z"), 0755);
  EXPECT_EQ(std::filesystem::status(dir / "program").permissions(), std::filesystem::perms(0755));
}

TEST(DurableFile, FailureLeavesTheOldContentAndNoTemporaryFile) {
  TempDir dir;
  // A folder in the file's place: the rename fails after the data was written.
  std::filesystem::create_directories(dir / "target");
  write_text(dir / "target" / "keep", "kept");
  EXPECT_THROW(write_file_durably(dir / "target", span_of("new")), std::system_error);
  EXPECT_EQ(read_text(dir / "target" / "keep"), "kept");
  // The one entry is the folder "target" itself.
  EXPECT_EQ(entries_in(dir.path()), 1u);

  // The disk "fills up" half way through the data: the write itself fails.
  write_text(dir / "f.db", "old content");
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ kills the process when a write passes the size limit; ignored, it lets
  // write(2) fail with EFBIG.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered, so it can be raised again without privileges.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string big(4096, 'x');
  // EXPECT rather than ASSERT, so a failed check still reaches the lines that restore the limit
  // and the signal handler.
  EXPECT_THROW(write_file_durably(dir / "f.db", span_of(big)), std::system_error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(read_text(dir / "f.db"), "old content");
  EXPECT_EQ(entries_in(dir.path()), 2u);

  // No folder to write into.
  EXPECT_THROW(write_file_durably(dir / "absent" / "f", span_of("new")), std::system_error);
}

TEST(DurableFile, CopiesContentAndModeAndRefusesWhatIsNoRegularFile) {
  TempDir dir;
  write_text(dir / "source.db", "database bytes");
  std::filesystem::permissions(dir / "source.db", std::filesystem::perms(0640));
  write_text(dir / "copy.db", "older and longer content");
  copy_file_durably(dir / "source.db", dir / "copy.db");
  EXPECT_EQ(read_text(dir / "copy.db"), "database bytes");
  EXPECT_EQ(std::filesystem::status(dir / "copy.db").permissions(), std::filesystem::perms(0640));

  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder");
  // Each of these fails in open_regular_file, before a temporary file is created. The FIFO has no
  // writer, so an ordinary blocking open would hang the test here.
  for (const char* source : {"fifo", "folder", "absent"}) {
    EXPECT_THROW(copy_file_durably(dir / source, dir / "copy.db"), std::system_error) << source;
    EXPECT_EQ(read_text(dir / "copy.db"), "database bytes") << source;
  }
  // The four are source.db, copy.db, fifo and folder.
  EXPECT_EQ(entries_in(dir.path()), 4u);  // no temporary file left behind
}

// With links refused, a link anywhere on the way stops reads, writes and copies; allowed (the
// default), they go through it.
TEST(DurableFile, RefusedLinksStopReadsWritesAndCopiesThroughALink) {
  TempDir dir;
  std::filesystem::create_directories(dir / "real");
  std::filesystem::create_directories(dir / "outside");
  write_text(dir / "outside/secret", "secret");
  write_text(dir / "real/inside", "inside");
  std::filesystem::create_directory_symlink(dir / "outside", dir / "real/link");

  EXPECT_THROW(read_regular_file(dir / "real/link/secret", PathLinks::refused), std::system_error);
  EXPECT_THROW(
      write_file_durably(dir / "real/link/new", span_of("x"), std::nullopt, PathLinks::refused),
      std::system_error);
  // Here the link lies on the way to the target; in the next check it lies on the way to the
  // source.
  EXPECT_THROW(copy_file_durably(dir / "real/inside", dir / "real/link/copy", PathLinks::refused),
               std::system_error);
  EXPECT_THROW(copy_file_durably(dir / "real/link/secret", dir / "real/copy", PathLinks::refused),
               std::system_error);
  EXPECT_EQ(entries_in(dir / "outside"), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir / "real/copy"));

  const auto read = read_regular_file(dir / "real/inside", PathLinks::refused);
  EXPECT_EQ(std::string(read.begin(), read.end()), "inside");
  // The same path as in the refused write above now succeeds, which shows that the links rule
  // alone made that one fail.
  write_file_durably(dir / "real/link/new", span_of("through"));
  EXPECT_EQ(read_text(dir / "outside/new"), "through");
}

}  // namespace
}  // namespace tolmar
