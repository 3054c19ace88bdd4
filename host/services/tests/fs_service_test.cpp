#include "services/fs_service.hpp"

#include <gtest/gtest.h>

#include "services/tests/temp_dir.hpp"

namespace tolmar {
namespace {

namespace fs = std::filesystem;
using testing::read_text;
using testing::TempDir;
using testing::write_text;

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The scope itself is the bridge's and has its own tests; here the guard records what it saw
// and refuses one marked folder, to show every operation asks it.
class FsServiceTest : public ::testing::Test {
 protected:
  TempDir root;
  std::vector<fs::path> guarded;
  FsService service{[this] {
                      return std::optional<UserDirs>(
                          UserDirs{root / "data", root / "Downloads", root / "Music", root.path()});
                    },
                    [this](const fs::path& path, FollowLinks) {
                      guarded.push_back(path);
                      if (path.string().find("forbidden") != std::string::npos)
                        throw std::runtime_error("refused " + path.string());
                      return path;
                    }};

  FsTarget in_downloads(const std::string& rel) { return {rel, BaseDir::Download}; }
};

TEST_F(FsServiceTest, PathsResolveAgainstTheirBaseFolder) {
  EXPECT_EQ(service.resolve({"a/b.db", BaseDir::AppData}), root / "data/a/b.db");
  EXPECT_EQ(service.resolve({"x", BaseDir::Download}), root / "Downloads/x");
  EXPECT_EQ(service.resolve({"x", BaseDir::Audio}), root / "Music/x");
  EXPECT_EQ(service.resolve({"x", BaseDir::Home}), root / "x");
  EXPECT_EQ(service.resolve({"/abs/path", std::nullopt}), fs::path("/abs/path"));
  EXPECT_THROW(service.resolve({"relative", std::nullopt}), std::runtime_error);
  EXPECT_EQ(parse_base_dir("Document"), std::nullopt);
}

TEST_F(FsServiceTest, WritesReadsAndListsFiles) {
  service.mkdir(in_downloads("Aurenttolmar/Sermons/fr"), true);
  service.mkdir(in_downloads("Aurenttolmar/Sermons/fr"), true);  // existing: no error
  service.mkdir(in_downloads("Aurenttolmar"), false);
  service.write_file(in_downloads("Aurenttolmar/Sermons/fr/a.mp3"), bytes("\x01\x02\x03"));
  service.write_text_file(in_downloads("Aurenttolmar/notes.txt"), "héllo");

  EXPECT_TRUE(service.exists(in_downloads("Aurenttolmar/Sermons/fr/a.mp3")));
  EXPECT_FALSE(service.exists(in_downloads("Aurenttolmar/none")));
  EXPECT_EQ(service.read_file(in_downloads("Aurenttolmar/Sermons/fr/a.mp3")),
            bytes("\x01\x02\x03"));
  EXPECT_EQ(service.read_text_file(in_downloads("Aurenttolmar/notes.txt")), "héllo");
  EXPECT_EQ(service.read_dir(in_downloads("Aurenttolmar")), nlohmann::ordered_json::parse(R"([
              {"name":"Sermons","isFile":false,"isDirectory":true,"isSymlink":false},
              {"name":"notes.txt","isFile":true,"isDirectory":false,"isSymlink":false}])"));
  EXPECT_EQ(service.size(in_downloads("Aurenttolmar")), 3u + 6u);

  const auto st = service.stat(in_downloads("Aurenttolmar/notes.txt"));
  EXPECT_EQ(st["size"], 6);
  EXPECT_EQ(st["isFile"], true);
  EXPECT_GT(st["mtime"].get<long long>(), 0);
}

TEST_F(FsServiceTest, ReadingAMissingFileFails) {
  EXPECT_THROW(service.read_file(in_downloads("nothing.db")), std::system_error);
  EXPECT_THROW(service.read_dir(in_downloads("nothing")), fs::filesystem_error);
}

TEST_F(FsServiceTest, CopiesRenamesTruncatesAndRemoves) {
  write_text(root / "data/a.txt", "abcdef");
  fs::create_directories(root / "Downloads");
  service.copy_file({"a.txt", BaseDir::AppData}, in_downloads("b.txt"));
  EXPECT_EQ(read_text(root / "Downloads/b.txt"), "abcdef");
  service.rename(in_downloads("b.txt"), in_downloads("c.txt"));
  EXPECT_FALSE(fs::exists(root / "Downloads/b.txt"));
  service.truncate(in_downloads("c.txt"), 2);
  EXPECT_EQ(read_text(root / "Downloads/c.txt"), "ab");

  write_text(root / "Downloads/tree/x/y.txt", "y");
  EXPECT_ANY_THROW(service.remove(in_downloads("tree"), false));  // not empty
  service.remove(in_downloads("tree"), true);
  EXPECT_FALSE(fs::exists(root / "Downloads/tree"));
  EXPECT_ANY_THROW(service.remove(in_downloads("tree"), true));  // already gone
}

TEST_F(FsServiceTest, LstatSeesTheLinkStatSeesItsTarget) {
  write_text(root / "Downloads/real.txt", "12345");
  fs::create_symlink(root / "Downloads/real.txt", root / "Downloads/link");
  EXPECT_EQ(service.lstat(in_downloads("link"))["isSymlink"], true);
  EXPECT_EQ(service.stat(in_downloads("link"))["size"], 5);
}

TEST_F(FsServiceTest, EveryOperationAsksTheGuard) {
  const FsTarget bad = in_downloads("forbidden/f");
  const FsTarget good = in_downloads("ok");
  write_text(root / "Downloads/ok", "ok");
  EXPECT_THROW(service.exists(bad), std::runtime_error);
  EXPECT_THROW(service.mkdir(bad, true), std::runtime_error);
  EXPECT_THROW(service.read_file(bad), std::runtime_error);
  EXPECT_THROW(service.write_file(bad, bytes("x")), std::runtime_error);
  EXPECT_THROW(service.read_text_file(bad), std::runtime_error);
  EXPECT_THROW(service.write_text_file(bad, "x"), std::runtime_error);
  EXPECT_THROW(service.remove(bad, true), std::runtime_error);
  EXPECT_THROW(service.read_dir(bad), std::runtime_error);
  EXPECT_THROW(service.copy_file(good, bad), std::runtime_error);
  EXPECT_THROW(service.copy_file(bad, good), std::runtime_error);
  EXPECT_THROW(service.rename(good, bad), std::runtime_error);
  EXPECT_THROW(service.stat(bad), std::runtime_error);
  EXPECT_THROW(service.lstat(bad), std::runtime_error);
  EXPECT_THROW(service.size(bad), std::runtime_error);
  EXPECT_THROW(service.truncate(bad, 0), std::runtime_error);
  EXPECT_FALSE(fs::exists(root / "Downloads/forbidden"));
  EXPECT_EQ(read_text(root / "Downloads/ok"), "ok");
}

}  // namespace
}  // namespace tolmar
