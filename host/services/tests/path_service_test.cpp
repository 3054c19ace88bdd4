/*
 * Checks the path functions on plain strings, without creating files. One table pairs each result
 * with the text wanted, and inputs that have no answer must throw. The second test maps each
 * standard folder to its entry in a UserDirs value.
 */
#include "services/path_service.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace tolmar {
namespace {

TEST(PathService, NormalizesJoinsAndSplits) {
  struct Case {
    std::string got, want;
  };
  // The results are computed while the table is built, so a call that throws ends the test before
  // the loop. An absolute part discards what came before it: "a", "/abs", "b" gives "/abs/b".
  // Going up from the root stays at the root, and extname gives the last suffix without its dot.
  const Case cases[] = {
      {paths::normalize("/a/./b/../c/"), "/a/c"},
      {paths::normalize(""), "."},
      {paths::normalize("/../x"), "/x"},
      {paths::join({"/home/u/Downloads", "Aurenttolmar", "Sermons/fr"}),
       "/home/u/Downloads/Aurenttolmar/Sermons/fr"},
      {paths::join({"a", "/abs", "b"}), "/abs/b"},
      {paths::join({"a/", "../b"}), "b"},
      {paths::join({}), "."},
      {paths::basename("/x/y/song.mp3", std::nullopt), "song.mp3"},
      {paths::basename("/x/y/song.mp3", ".mp3"), "song"},
      {paths::basename("/x/y/dir/", std::nullopt), "dir"},
      {paths::dirname("/x/y/song.mp3"), "/x/y"},
      {paths::dirname("song.mp3"), "."},
      {paths::extname("/x/y/song.tar.gz"), "gz"},
      {paths::resolve({"/a", "b", "../c"}), "/a/c"},
      {paths::resolve({"rel"}), (std::filesystem::current_path() / "rel").string()},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);

  EXPECT_TRUE(paths::is_absolute("/x"));
  EXPECT_FALSE(paths::is_absolute("x/y"));
  // The root has no last name and no parent, and README has no suffix. These are errors, not empty
  // strings.
  EXPECT_THROW(paths::basename("/", std::nullopt), std::runtime_error);
  EXPECT_THROW(paths::dirname("/"), std::runtime_error);
  EXPECT_THROW(paths::extname("/x/README"), std::runtime_error);
}

TEST(PathService, ResolvesTheStandardFolders) {
  // The slash after Downloads is deliberate: the answer must come back without it.
  const UserDirs dirs{"/h/.local/share/id", "/h/Downloads/", "/h/Music", "/h"};
  EXPECT_EQ(paths::resolve_directory(BaseDir::AppData, dirs), "/h/.local/share/id");
  EXPECT_EQ(paths::resolve_directory(BaseDir::Download, dirs), "/h/Downloads");
  EXPECT_EQ(paths::resolve_directory(BaseDir::Audio, dirs), "/h/Music");
  EXPECT_EQ(paths::resolve_directory(BaseDir::Home, dirs), "/h");
}

}  // namespace
}  // namespace tolmar
