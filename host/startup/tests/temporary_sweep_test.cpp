#include "startup/temporary_sweep.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>

#include <sstream>

#include "core/unique_fd.hpp"
#include "services/tests/temp_dir.hpp"

namespace fs = std::filesystem;

namespace tolmar {
namespace {

using testing::TempDir;
using testing::write_text;

// A writer at work: holds the file's lock as every writer of ours does.
UniqueFd hold(const fs::path& file) {
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  EXPECT_EQ(::flock(fd.get(), LOCK_EX | LOCK_NB), 0);
  return fd;
}

TEST(TemporarySweep, RemovesOnlyOurAbandonedTemporaryFiles) {
  TempDir dir;
  const fs::path data = dir / "data";
  const auto now = fs::file_time_type::clock::now();
  struct Case {
    const char* path;
    bool held;
    bool two_days_old;
    bool stays;
  };
  const Case cases[] = {
      {"fr/vigil9q4x_fr.tmp", false, false, false},             // a killed download
      {"fr/.vigil9q4x_fr.db.Ab12Cd.tmp", false, false, false},  // a killed replacement
      {"common/.common.db.Xy34Zw.tmp", false, true, false},
      {"fr/running.tmp", true, false, true},  // another session's download under way
      {"fr/hung.tmp", true, true, false},     // held, but untouched for a day
      {"fr/vigil9q4x_fr.db", false, false, true},
      {"fr/notes.tmp.txt", false, false, true},
      {"fr/.tmp", false, false, true},
      {"webview/storage.tmp", false, false, true},  // the web view's own
      // A verse index build that failed or was killed, one under way, and names not ours.
      {"fr/vigil9q4x_fr.db.trigrams.part", false, false, false},
      {"en/vigil9q4x_en.db.trigrams.part", true, false, true},
      {"fr/vigil9q4x_fr.db.trigrams", false, false, true},
      {"fr/video.part", false, false, true},
      {"fr/.trigrams.part", false, false, true},
  };
  std::vector<UniqueFd> writers;
  for (const auto& c : cases) {
    write_text(data / c.path, "x");
    if (c.two_days_old) fs::last_write_time(data / c.path, now - std::chrono::hours(48));
    if (c.held) writers.push_back(hold(data / c.path));
  }
  // Not files of ours to remove: a folder and a link (its target stays).
  fs::create_directories(data / "fr/folder.tmp");
  write_text(dir / "outside.tmp", "not ours");
  fs::create_symlink(dir / "outside.tmp", data / "fr/link.tmp");

  std::ostringstream out;
  const auto removed = sweep_abandoned_temporaries({data, true, "", data / "webview"}, out, now);

  std::size_t expected = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(fs::exists(data / c.path), c.stays) << c.path;
    if (!c.stays) {
      ++expected;
      EXPECT_NE(out.str().find((data / c.path).string()), std::string::npos) << out.str();
    }
  }
  EXPECT_EQ(removed, expected);
  EXPECT_TRUE(fs::is_directory(data / "fr/folder.tmp"));
  EXPECT_TRUE(fs::is_symlink(data / "fr/link.tmp"));
  EXPECT_TRUE(fs::exists(dir / "outside.tmp"));
}

TEST(TemporarySweep, AFolderSharedWithOthersIsSweptForOurNameOnly) {
  TempDir dir;
  // The program's folder after an update install was cut short.
  write_text(dir / ".zevozad-tolmar.Qw12Er.tmp", "half a program");
  write_text(dir / "other-program.tmp", "someone else's");
  write_text(dir / "sub/.zevozad-tolmar.As34Df.tmp", "not at the top");
  std::ostringstream out;
  EXPECT_EQ(sweep_abandoned_temporaries({dir.path(), false, ".zevozad-tolmar.", {}}, out), 1u);
  EXPECT_FALSE(fs::exists(dir / ".zevozad-tolmar.Qw12Er.tmp"));
  EXPECT_TRUE(fs::exists(dir / "other-program.tmp"));
  EXPECT_TRUE(fs::exists(dir / "sub/.zevozad-tolmar.As34Df.tmp"));
}

TEST(TemporarySweep, AMissingFolderIsNothingToSweep) {
  TempDir dir;
  std::ostringstream out;
  EXPECT_EQ(sweep_abandoned_temporaries({dir / "absent"}, out), 0u);
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace tolmar
