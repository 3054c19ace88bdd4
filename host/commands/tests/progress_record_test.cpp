/*
 * Pins the exact JSON of the progress, failed and completed records, key order and number format
 * included, and the temporary name derived from a download's destination.
 */
#include "commands/progress_record.hpp"

#include <gtest/gtest.h>

namespace tolmar {
namespace {

TEST(ProgressRecord, KeysInOrderFiguresUnroundedAndNullForNoLength) {
  const auto halfway =
      progress_record("12", "/d/a.mp3", 1048576, 3145728, DownloadStatus::Downloading);
  // 1048576 of 3145728 bytes is 1 MB of 3, a megabyte being 1048576 bytes. The last digits depend
  // on the order of the arithmetic: 1.0 / 3 * 100 gives 33.33333333333333, while 100.0 / 3 gives
  // 33.333333333333336.
  EXPECT_EQ(halfway.dump(), R"({"id":"12","file_path":"/d/a.mp3","percent":33.33333333333333,)"
                            R"("downloaded_mb":1.0,"total_mb":3.0,"status":"Downloading"})");

  // A total of 0 stands for an undeclared length: percent becomes null, yet total_mb stays the
  // number 0.0.
  const auto unknown = progress_record("12", "/d/a.mp3", 1000, 0, DownloadStatus::Cancelled);
  EXPECT_TRUE(unknown["percent"].is_null());
  EXPECT_EQ(unknown["downloaded_mb"], 1000 / 1048576.0);
  EXPECT_EQ(unknown["total_mb"], 0.0);
  EXPECT_EQ(unknown["status"], "Cancelled");
  EXPECT_TRUE(progress_record("1", "p", 0, 0, DownloadStatus::Cancelled)["percent"].is_null());

  EXPECT_EQ(failed_record("9", "/d/b.mp3").dump(),
            R"({"id":"9","file_path":"/d/b.mp3","percent":0.0,"downloaded_mb":0.0,)"
            R"("total_mb":0.0,"status":"Failed"})");
  EXPECT_EQ(completed_record("9", "/d/b.mp3", 3145728).dump(),
            R"({"id":"9","file_path":"/d/b.mp3","percent":100.0,"downloaded_mb":3.0,)"
            R"("total_mb":3.0,"status":"Completed"})");
  // Without a declared length the end record still says 100 %, with 0 MB of 0.
  EXPECT_EQ(completed_record("9", "p", 0).dump(),
            R"({"id":"9","file_path":"p","percent":100.0,"downloaded_mb":0.0,)"
            R"("total_mb":0.0,"status":"Completed"})");
}

TEST(TemporaryPath, ExtensionReplacedByTmp) {
  // Only a dot inside the last path component counts, and only the last such dot: archive.tar.gz
  // loses .gz alone, and the dot in folder.v2 is ignored. A leading dot, as in .hidden, starts the
  // name and not an extension.
  const std::pair<const char*, const char*> cases[] = {
      {"/d/Sermons/fr/fr/message_1.mp3", "/d/Sermons/fr/fr/message_1.tmp"},
      {"/d/noextension", "/d/noextension.tmp"},
      {"/d/archive.tar.gz", "/d/archive.tar.tmp"},
      {"/d/.hidden", "/d/.hidden.tmp"},
      {"/d/trailing.", "/d/trailing.tmp"},
      {"/d/folder.v2/file", "/d/folder.v2/file.tmp"},
      {"/d/with space.pdf", "/d/with space.tmp"},
      // Never the destination itself: it must stay intact until the final rename.
      {"/d/already.tmp", "/d/already.tmp.tmp"},
  };
  for (const auto& [destination, expected] : cases) {
    EXPECT_EQ(temporary_path_for(destination).string(), expected) << destination;
  }
}

}  // namespace
}  // namespace tolmar
