/*
 * Checks FsService on real files in temporary folders: how a target resolves to a path, what an
 * operation leaves on disk, and which changes are refused. The fixture gives the service two
 * callbacks, one naming the user folders and one guarding paths, and both use fixture members when
 * they are called. The last two tests build a service of their own with a guard that lets
 * everything through and with a program path, so a refusal there comes from the service itself.
 * Many results are read back with direct file helpers, so that an operation is not judged by its
 * own counterpart.
 */
#include "services/fs_service.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "services/tests/temp_dir.hpp"

namespace tolmar {
namespace {

namespace fs = std::filesystem;
using testing::read_text;
using testing::TempDir;
using testing::write_text;

// A literal passed here becomes a std::string first, which ends at the first zero byte, so data
// with a zero in it would be cut short.
std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The scope itself is the bridge's and has its own tests; here the guard records what it saw
// and refuses one marked folder, to show every operation asks it.
class FsServiceTest : public ::testing::Test {
 protected:
  // Declared before `service`, whose callbacks read it: members go in reverse order, so the folder
  // outlives the service.
  TempDir root;
  std::vector<fs::path> guarded;
  FsService service{[this] {
                      // All four folders lie in the temporary folder, with the root itself as
                      // home, so no base leads to the real user's files.
                      return std::optional<UserDirs>(
                          UserDirs{root / "data", root / "Downloads", root / "Music", root.path()});
                    },
                    [this](const fs::path& path, FollowLinks) {
                      // Recorded ahead of the check below, so a refused path is in the list too.
                      guarded.push_back(path);
                      // Looks at the whole path, so a file is refused for its parent's name as
                      // well: Downloads/forbidden/f does not carry the word in its own name.
                      if (path.string().find("forbidden") != std::string::npos)
                        throw std::runtime_error("refused " + path.string());
                      // The path goes back as it came, with links unresolved whatever FollowLinks
                      // asks for.
                      return path;
                    }};

  FsTarget in_downloads(const std::string& rel) { return {rel, BaseDir::Download}; }
};

TEST_F(FsServiceTest, PathsResolveAgainstTheirBaseFolder) {
  // Nothing was created beforehand: a path resolves whether or not a file is there.
  EXPECT_EQ(service.resolve({"a/b.db", BaseDir::AppData}), root / "data/a/b.db");
  EXPECT_EQ(service.resolve({"x", BaseDir::Download}), root / "Downloads/x");
  EXPECT_EQ(service.resolve({"x", BaseDir::Audio}), root / "Music/x");
  EXPECT_EQ(service.resolve({"x", BaseDir::Home}), root / "x");
  EXPECT_EQ(service.resolve({"/abs/path", std::nullopt}), fs::path("/abs/path"));
  // Without a base a relative path could only mean the process's working folder, so it is an error
  // and not a guess.
  EXPECT_THROW(service.resolve({"relative", std::nullopt}), std::runtime_error);
  // An unsupported name gives nullopt instead of falling back on some other folder.
  EXPECT_EQ(parse_base_dir("Document"), std::nullopt);
}

TEST_F(FsServiceTest, WritesReadsAndListsFiles) {
  // No earlier line makes Downloads, so the recursive flag has to cover that parent along with the
  // ones below it.
  service.mkdir(in_downloads("Aurenttolmar/Sermons/fr"), true);
  service.mkdir(in_downloads("Aurenttolmar/Sermons/fr"), true);  // existing: no error
  service.mkdir(in_downloads("Aurenttolmar"), false);
  service.write_file(in_downloads("Aurenttolmar/Sermons/fr/a.mp3"), bytes("\x01\x02\x03"));
  // Six bytes in UTF-8, as é takes two; the sizes checked below count bytes and not letters.
  service.write_text_file(in_downloads("Aurenttolmar/notes.txt"), "héllo");

  EXPECT_TRUE(service.exists(in_downloads("Aurenttolmar/Sermons/fr/a.mp3")));
  EXPECT_FALSE(service.exists(in_downloads("Aurenttolmar/none")));
  EXPECT_EQ(service.read_file(in_downloads("Aurenttolmar/Sermons/fr/a.mp3")),
            bytes("\x01\x02\x03"));
  EXPECT_EQ(service.read_text_file(in_downloads("Aurenttolmar/notes.txt")), "héllo");
  // Both the array and the ordered JSON compare in order, so the entries must come sorted, the
  // capital S before the small n, with their keys in this sequence.
  EXPECT_EQ(service.read_dir(in_downloads("Aurenttolmar")), nlohmann::ordered_json::parse(R"([
              {"name":"Sermons","isFile":false,"isDirectory":true,"isSymlink":false},
              {"name":"notes.txt","isFile":true,"isDirectory":false,"isSymlink":false}])"));
  // A folder's size is the sum of the files in its whole tree: 3 bytes of a.mp3, two folders down,
  // and 6 of notes.txt. The folders add nothing.
  EXPECT_EQ(service.size(in_downloads("Aurenttolmar")), 3u + 6u);

  const auto st = service.stat(in_downloads("Aurenttolmar/notes.txt"));
  EXPECT_EQ(st["size"], 6);
  EXPECT_EQ(st["isFile"], true);
  EXPECT_GT(st["mtime"].get<long long>(), 0);
}

TEST_F(FsServiceTest, ReadingAMissingFileFails) {
  EXPECT_THROW(service.read_file(in_downloads("nothing.db")), std::system_error);
  // The narrower type of the two, since filesystem_error is itself a system_error.
  EXPECT_THROW(service.read_dir(in_downloads("nothing")), fs::filesystem_error);
}

TEST_F(FsServiceTest, CopiesRenamesTruncatesAndRemoves) {
  write_text(root / "data/a.txt", "abcdef");
  fs::create_directories(root / "Downloads");
  // Each side carries its own base, so one call can cross from the data folder to Downloads.
  service.copy_file({"a.txt", BaseDir::AppData}, in_downloads("b.txt"));
  EXPECT_EQ(read_text(root / "Downloads/b.txt"), "abcdef");
  service.rename(in_downloads("b.txt"), in_downloads("c.txt"));
  EXPECT_FALSE(fs::exists(root / "Downloads/b.txt"));
  service.truncate(in_downloads("c.txt"), 2);
  EXPECT_EQ(read_text(root / "Downloads/c.txt"), "ab");

  write_text(root / "Downloads/tree/x/y.txt", "y");
  // The tree must come through this failed call, because the recursive removal that follows would
  // throw on a missing target.
  EXPECT_ANY_THROW(service.remove(in_downloads("tree"), false));  // not empty
  service.remove(in_downloads("tree"), true);
  EXPECT_FALSE(fs::exists(root / "Downloads/tree"));
  EXPECT_ANY_THROW(service.remove(in_downloads("tree"), true));  // already gone
}

TEST_F(FsServiceTest, NeverRemovesOrRenamesTheUserStoresFolderOrOneAboveIt) {
  write_text(root / "data/user/user-store.sqlite", "the store");
  write_text(root / "data/fr/vigil9q4x_fr.db", "a language");
  // From the inside out: the store's folder, the data folder that holds it, and the temporary root
  // above both. Removing or moving either of the outer two would take the store along.
  const FsTarget store{"user", BaseDir::AppData}, data{"", BaseDir::AppData},
      above{root.path().string(), std::nullopt}, moved{"moved", BaseDir::AppData};
  for (const auto& target : {store, data, above}) {
    EXPECT_THROW(service.remove(target, true), std::runtime_error) << target.path;
    EXPECT_THROW(service.rename(target, moved), std::runtime_error) << target.path;
  }
  // The loop has already settled that this throws; here only the message counts, as a
  // runtime_error could have another cause.
  try {
    service.remove(store, true);
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("refused: it would take the user store along"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(read_text(root / "data/user/user-store.sqlite"), "the store");
  // The folders beside it are the page's to change.
  service.rename({"fr", BaseDir::AppData}, moved);
  // The language folder is moved first and deleted under its new name, so both kinds of change are
  // shown to work next to the store.
  service.remove(moved, true);
  EXPECT_FALSE(fs::exists(root / "data/moved"));
}

TEST_F(FsServiceTest, LstatSeesTheLinkStatSeesItsTarget) {
  write_text(root / "Downloads/real.txt", "12345");
  fs::create_symlink(root / "Downloads/real.txt", root / "Downloads/link");
  EXPECT_EQ(service.lstat(in_downloads("link"))["isSymlink"], true);
  // The 5 bytes of the real file. The link's own size would be the length of the path it holds.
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
  // Both paths of a copy have to pass the guard, so the marked one is tried as the target and then
  // as the source.
  EXPECT_THROW(service.copy_file(good, bad), std::runtime_error);
  EXPECT_THROW(service.copy_file(bad, good), std::runtime_error);
  EXPECT_THROW(service.rename(good, bad), std::runtime_error);
  EXPECT_THROW(service.stat(bad), std::runtime_error);
  EXPECT_THROW(service.lstat(bad), std::runtime_error);
  EXPECT_THROW(service.size(bad), std::runtime_error);
  EXPECT_THROW(service.truncate(bad, 0), std::runtime_error);
  // Not even the parent folder may appear: a recursive mkdir that asked the guard too late would
  // leave it behind.
  EXPECT_FALSE(fs::exists(root / "Downloads/forbidden"));
  // This file took part in refused copies and a refused rename, so its unchanged text shows that
  // none of them got halfway.
  EXPECT_EQ(read_text(root / "Downloads/ok"), "ok");
}

TEST_F(FsServiceTest, ReadsOnlyRegularFiles) {
  // A FIFO with no writer: opening it for reading in the usual way waits for a writer, forever.
  fs::create_directories(root / "Downloads");
  ASSERT_EQ(::mkfifo((root / "Downloads/pipe").c_str(), 0600), 0);
  fs::create_directories(root / "Downloads/folder");
  for (const char* name : {"pipe", "folder"}) {
    // Runs on its own thread, so a read that blocks shows up as a timeout and does not hang the
    // run. The future holds the error's message, or "read" if the call succeeded; that word
    // contains neither file name and so fails the check below.
    auto reading = std::async(std::launch::async, [&] {
      try {
        service.read_file(in_downloads(name));
      } catch (const std::system_error& e) {
        return std::string(e.what());
      }
      return std::string("read");
    });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Let the blocked read go (a writer appears and leaves), then fail.
      ::close(::open((root / "Downloads" / name).c_str(), O_WRONLY | O_NONBLOCK));
      reading.wait();
      FAIL() << name << ": read_file waited instead of refusing";
    }
    EXPECT_NE(reading.get().find(name), std::string::npos) << name;
  }
  EXPECT_THROW(service.read_text_file(in_downloads("pipe")), std::system_error);
  EXPECT_THROW(service.copy_file(in_downloads("pipe"), in_downloads("copy")), std::system_error);
  // A refused source must not leave an empty target behind.
  EXPECT_FALSE(fs::exists(root / "Downloads/copy"));
}

// The program's own file and folder are never changed through the service; reading them is fine.
TEST(FsServiceProgram, KeepsTheProgramAndItsFolderFromWritesRenamesAndRemovals) {
  TempDir root;
  const fs::path bin = root / "home/.local/bin";
  const fs::path program = bin / "zevozad-tolmar";
  write_text(program, "program");
  write_text(root / "home/Downloads/song.mp3", "song");
  write_text(root / "home/notes.txt", "notes");
  // Two other names for the program, one through its folder and one through the file; comparing
  // path text would miss both.
  fs::create_symlink(bin, root / "home/Downloads/bin-link");
  fs::create_symlink(program, root / "home/Downloads/program-link");
  // Named through a link, as /proc/self/exe may not be: the real folder is what counts.
  fs::create_symlink(bin, root / "bin-alias");
  // The program is given through the alias while the cases name the real folder, so the two match
  // only once links are resolved.
  FsService service(
      [&] {
        return std::optional<UserDirs>(UserDirs{root / "home/.local/share/id",
                                                root / "home/Downloads", root / "home/Music",
                                                root / "home"});
      },
      [](const fs::path& path, FollowLinks) { return path; }, root / "bin-alias/zevozad-tolmar");

  const FsTarget song{(root / "home/Downloads/song.mp3").string(), std::nullopt};
  const auto at = [&](const std::string& rel) {
    return FsTarget{(root / rel).string(), std::nullopt};
  };
  // The lambdas hold the test's locals by reference, so the table must not outlive them.
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // Refused are changes to the program, to what lies in its folder, and to the folders above it,
  // which would carry it away. A rename counts from both ends: the program may be neither its
  // source nor its target.
  const Case refused[] = {
      {"write the program",
       [&] { service.write_file(at("home/.local/bin/zevozad-tolmar"), bytes("x")); }},
      {"write beside it", [&] { service.write_text_file(at("home/.local/bin/resources"), "x"); }},
      {"write through a linked folder",
       [&] { service.write_file(at("home/Downloads/bin-link/zevozad-tolmar"), bytes("x")); }},
      {"truncate through a link", [&] { service.truncate(at("home/Downloads/program-link"), 0); }},
      {"copy over it", [&] { service.copy_file(song, at("home/.local/bin/zevozad-tolmar")); }},
      {"copy into its folder", [&] { service.copy_file(song, at("home/.local/bin/song.mp3")); }},
      {"make a folder in it", [&] { service.mkdir(at("home/.local/bin/resources/common"), true); }},
      {"rename it away",
       [&] { service.rename(at("home/.local/bin/zevozad-tolmar"), at("home/x")); }},
      {"rename onto it", [&] { service.rename(song, at("home/.local/bin/zevozad-tolmar")); }},
      {"rename a folder above it", [&] { service.rename(at("home/.local"), at("home/old")); }},
      {"remove it", [&] { service.remove(at("home/.local/bin/zevozad-tolmar"), false); }},
      {"remove its folder", [&] { service.remove(at("home/.local/bin"), true); }},
      {"remove a folder above it", [&] { service.remove(at("home"), true); }},
  };
  for (const auto& c : refused) {
    try {
      c.change();
      // Reached only if the change went through. ADD_FAILURE does not return, so the remaining
      // cases still run.
      ADD_FAILURE() << c.name << ": allowed";
    } catch (const std::runtime_error& e) {
      // The type alone proves little: a missing path could throw a system_error, which is a
      // runtime_error too.
      EXPECT_NE(std::string(e.what()).find("would change the program or its folder"),
                std::string::npos)
          << c.name << ": " << e.what();
    }
  }
  EXPECT_EQ(read_text(program), "program");
  // One entry, the program itself; a stray `resources` or song.mp3 would raise the count.
  EXPECT_EQ(std::distance(fs::directory_iterator(bin), fs::directory_iterator{}), 1);

  // Everything else goes on as before, reading the program included.
  EXPECT_EQ(service.read_file(at("home/.local/bin/zevozad-tolmar")), bytes("program"));
  service.write_text_file(at("home/notes.txt"), "new notes");
  service.copy_file(song, at("home/Downloads/copy.mp3"));
  service.rename(at("home/Downloads/copy.mp3"), at("home/Downloads/moved.mp3"));
  // Removal acts on the link, while truncating through this same link was refused because that
  // would have reached the program.
  service.remove(at("home/Downloads/program-link"), false);  // the link, not the program
  EXPECT_EQ(read_text(root / "home/notes.txt"), "new notes");
  EXPECT_EQ(read_text(root / "home/Downloads/moved.mp3"), "song");
  EXPECT_EQ(read_text(program), "program");
}

// A program kept right in the home folder still lets the application use its own folders.
TEST(FsServiceProgram, WorkingFoldersInsideTheProgramsFolderStayUsable) {
  // The program's folder is the home folder here, so Downloads and the data folder lie inside the
  // protected one and need an exception.
  TempDir root;
  write_text(root / "zevozad-tolmar", "program");
  FsService service(
      [&] {
        return std::optional<UserDirs>(
            UserDirs{root / ".local/share/id", root / "Downloads", root / "Music", root.path()});
      },
      [](const fs::path& path, FollowLinks) { return path; }, root / "zevozad-tolmar");
  service.mkdir({(root / "Downloads/Aurenttolmar").string(), std::nullopt}, true);
  service.mkdir({(root / ".local/share/id/fr").string(), std::nullopt}, true);
  service.write_file({(root / ".local/share/id/fr/db.db").string(), std::nullopt}, bytes("db"));
  EXPECT_EQ(read_text(root / ".local/share/id/fr/db.db"), "db");
  // `resources` lies beside the program and in none of the application's own folders, so the rule
  // still holds for it.
  EXPECT_THROW(service.write_file({(root / "resources").string(), std::nullopt}, bytes("x")),
               std::runtime_error);
  // The exception covers what is in Downloads and not the folder itself: making a folder in it is
  // fine, removing it whole is not.
  EXPECT_THROW(service.remove({(root / "Downloads").string(), std::nullopt}, true),
               std::runtime_error);
}

}  // namespace
}  // namespace tolmar
