/*
 * Checks which paths the file-system scope lets through. The first test puts hand-written rules
 * through scope_matches alone. The others ask an FsScope built over a temporary home: refusal
 * gives the reason or nothing, while admit and admit_resolved return a path or throw. The folders
 * are made afresh for each test, which then adds its own links and subfolders.
 */
#include "bridge/fs_scope.hpp"

#include <gtest/gtest.h>

#include "services/tests/temp_dir.hpp"

namespace tolmar {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempDir;

TEST(ScopeMatches, FollowsThePatternKinds) {
  // One rule of each kind, each on its own folder: /d takes only itself, /c takes /c/x but not
  // /c/x/y, and /b takes /b/x and /b/x/y/z but not /b.
  const std::vector<ScopeRule> rules = {
      {"/d", ScopeMatch::itself}, {"/c", ScopeMatch::children}, {"/b", ScopeMatch::below}};
  struct Case {
    const char* path;
    bool in;
  };
  // /bb/x begins with the same characters as /b but lies in another folder, so comparing plain
  // text prefixes would wrongly match it.
  const Case cases[] = {
      {"/d", true},  {"/d/x", false}, {"/c", false},      {"/c/x", true},   {"/c/x/y", false},
      {"/b", false}, {"/b/x", true},  {"/b/x/y/z", true}, {"/bb/x", false}, {"/", false},
  };
  for (const auto& c : cases) EXPECT_EQ(scope_matches(rules, c.path), c.in) << c.path;
}

// A home, data folder, Downloads and music folder under a temporary folder, with a place
// outside them.
class FsScopeTest : public ::testing::Test {
 protected:
  TempDir tmp;
  fs::path home = tmp / "home";
  fs::path outside = tmp / "outside";
  fs::path music = tmp / "music";  // outside the home, as XDG allows
  // Members are initialized in this order, so the paths exist before the variables are set, and
  // the variables before the scope is constructed.
  ScopedEnv home_env{"HOME", home.string()};
  ScopedEnv data_env{"XDG_DATA_HOME", (home / ".local/share").string()};
  ScopedEnv download_env{"XDG_DOWNLOAD_DIR", (home / "Downloads").string()};
  ScopedEnv music_env{"XDG_MUSIC_DIR", music.string()};
  FsScope scope{"com.prophettolmar.org"};

  void SetUp() override {
    fs::create_directories(home / "Downloads");
    fs::create_directories(home / ".local/share/com.prophettolmar.org");
    fs::create_directories(outside);
    fs::create_directories(music);
    // A file that really exists, so its refusal cannot be put down to a missing target.
    testing::write_text(outside / "secret", "secret");
  }
};

TEST_F(FsScopeTest, AdmitsTheUserFoldersAndRefusesTheRest) {
  struct Case {
    fs::path path;
    bool admitted;
  };
  // Paths are judged after their . and .. steps are taken: Downloads/../Downloads/./a is still
  // under the home, while Downloads/../../outside/secret ends in the folder beside it.
  const Case cases[] = {
      {home / "Downloads", true},
      {home / "Downloads/a.mp3", true},
      {home / "Downloads/Aurenttolmar/Sermons/fr/fr/x.mp3", true},  // need not exist yet
      {home / ".local/share/com.prophettolmar.org/fr/vigil9q4x_fr.db", true},
      {home / "notes.txt", true},
      {music / "song.mp3", true},
      {home / "Downloads/../Downloads/./a", true},
      {home, false},  // below the home folder, not the folder itself
      {music, false},
      {outside / "secret", false},
      {"/tmp", false},
      {"/etc/passwd", false},
      {home / "../etc/passwd", false},
      {home / "../outside/secret", false},
      {home / "Downloads/../../outside/secret", false},
      {"relative/path", false},
  };
  for (const auto& c : cases) {
    const auto why = scope.refusal(c.path);
    EXPECT_EQ(!why, c.admitted) << c.path << ": " << why.value_or("admitted");
    if (why) {
      // The reason must contain the path as it was asked for, .. steps included.
      EXPECT_NE(why->find(c.path.string()), std::string::npos) << *why;
    }
  }
}

TEST_F(FsScopeTest, RefusesSymbolicLinksThatLeadOutside) {
  fs::create_symlink(outside / "secret", home / "Downloads/innocent.txt");
  fs::create_directory_symlink(outside, home / "Downloads/folder");
  fs::create_directory_symlink("/etc", home / "etc");
  // The target a.mp3 is never created: a dangling link is admitted as long as it points inside the
  // scope.
  fs::create_symlink(home / "Downloads/a.mp3", home / "inside-link");

  // new-file does not exist, so the link must be found in its parent folder even though the full
  // path cannot be resolved.
  for (const auto& path : {home / "Downloads/innocent.txt", home / "Downloads/folder/secret",
                           home / "Downloads/folder/new-file", home / "etc/passwd"}) {
    const auto why = scope.refusal(path);
    ASSERT_TRUE(why) << path;
    EXPECT_NE(why->find("symbolic link"), std::string::npos) << *why;
  }
  EXPECT_EQ(scope.refusal(home / "inside-link"), std::nullopt);
  // The link itself (for lstat, remove, rename) lies inside.
  EXPECT_EQ(scope.refusal(home / "Downloads/innocent.txt", FollowLinks::no), std::nullopt);
  // FollowLinks::no spares only the last component. Here the link is the parent folder, so the
  // path still leads outside.
  EXPECT_TRUE(scope.refusal(home / "Downloads/folder/secret", FollowLinks::no));
}

TEST_F(FsScopeTest, RefusesTheUserStoresFolderAndLinksIntoIt) {
  const fs::path data = home / ".local/share/com.prophettolmar.org";
  fs::create_directories(data / "user/backups");
  // A second way into the store, by a path that does not name it; it must be refused for where it
  // leads.
  fs::create_directory_symlink(data / "user", home / "Downloads/store");
  for (const auto& path : {data / "user/user-store.sqlite", data / "user/user-store.sqlite-wal",
                           data / "user/backups/x.sqlite", data / "fr/../user/user-store.sqlite",
                           home / "Downloads/store/x"}) {
    const auto why = scope.refusal(path);
    ASSERT_TRUE(why) << path;
    EXPECT_NE(why->find("the user store's folder is the host's alone"), std::string::npos) << *why;
  }
  // Listed by the scan of the data folder for languages, like every folder there.
  EXPECT_EQ(scope.refusal(data / "user"), std::nullopt);
  // Only the folder named user directly under the data folder is the store, neither a longer name
  // such as users.txt nor a user folder deeper down.
  EXPECT_EQ(scope.refusal(data / "users.txt"), std::nullopt);
  EXPECT_EQ(scope.refusal(data / "fr/user"), std::nullopt);
}

TEST_F(FsScopeTest, AdmitGivesTheNormalPathOrThrows) {
  EXPECT_EQ(scope.admit(home / "Downloads/./x/../y", FollowLinks::yes), home / "Downloads/y");
  EXPECT_THROW(scope.admit("/etc/passwd", FollowLinks::yes), std::runtime_error);
}

// The path as checked, links resolved: what the file service opens, refusing links found later.
TEST_F(FsScopeTest, AdmitResolvedGivesThePathAsChecked) {
  fs::create_directories(home / "Downloads/real");
  fs::create_directory_symlink(home / "Downloads/real", home / "Downloads/alias");
  const fs::path real = fs::canonical(home / "Downloads/real");
  EXPECT_EQ(scope.admit_resolved(home / "Downloads/alias/x", FollowLinks::yes), real / "x");
  // Without following, the parent folder is resolved but the last name is kept, so the result
  // names the link and not its target.
  EXPECT_EQ(scope.admit_resolved(home / "Downloads/alias", FollowLinks::no),
            fs::canonical(home / "Downloads") / "alias");
  EXPECT_THROW(scope.admit_resolved(outside / "secret", FollowLinks::yes), std::runtime_error);
}

// The system would read a path only up to its first NUL, so what was checked is not what opens.
TEST_F(FsScopeTest, RefusesAPathWithANul) {
  // Read up to its NUL, this path names the existing secret file outside the scope.
  const std::string climb = outside.string() + "/secret" + std::string(1, '\0') + "/../../.." +
                            home.string() + "/Downloads/x";
  // Both the part before the NUL and the whole lie in Downloads, so only the NUL can be the cause
  // of the refusal.
  const std::string in_name = (home / "Downloads/a.mp3").string() + std::string(1, '\0') + ".txt";
  for (const auto& path : {climb, in_name}) {
    const auto why = scope.refusal(path);
    ASSERT_TRUE(why) << path;
    EXPECT_NE(why->find("refused: it contains a NUL character"), std::string::npos) << *why;
    // The NUL is shown as a backslash and a zero, so the message is not cut short where it is read
    // as a C string.
    EXPECT_NE(why->find("\\0"), std::string::npos) << *why;
    EXPECT_EQ(why->find('\0'), std::string::npos) << "the NUL itself is not in the text";
  }
}

}  // namespace
}  // namespace tolmar
