/*
 * Checks how DownloadManager ties download ids to cancel flags. enter() registers an id and
 * returns its flag, cancel() prints the registered ids, raises the flag of a known id and drops
 * it, and leave() takes the flag as well as the id. The tests read the flags through the returned
 * pointers.
 */
#include "commands/download_manager.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace tolmar {
namespace {

TEST(DownloadManager, CancelPrintsTheTasksAndFlagsOnlyARegisteredId) {
  std::ostringstream out;
  DownloadManager manager(out);
  const auto twelve = manager.enter("12");
  const auto forty = manager.enter("40");

  EXPECT_FALSE(manager.cancel("99"));
  EXPECT_EQ(out.str(), "Trying to cancel: 99\nCurrent tasks: [\"12\", \"40\"]\n");
  EXPECT_FALSE(*twelve);
  EXPECT_FALSE(*forty);

  out.str("");
  EXPECT_TRUE(manager.cancel("12"));
  // The list is printed before the removal: "12" still appears here, while ids() below no longer
  // holds it.
  EXPECT_EQ(out.str(), "Trying to cancel: 12\nCurrent tasks: [\"12\", \"40\"]\n");
  EXPECT_TRUE(*twelve);
  EXPECT_FALSE(*forty);
  EXPECT_EQ(manager.ids(), std::vector<std::string>{"40"});

  out.str("");
  EXPECT_FALSE(manager.cancel("12")) << "already gone";
  manager.leave("40", forty);
  EXPECT_TRUE(manager.cancel("") == false);
  EXPECT_EQ(
      out.str(),
      "Trying to cancel: 12\nCurrent tasks: [\"40\"]\nTrying to cancel: \nCurrent tasks: []\n");
}

TEST(DownloadManager, SameIdReplacesWithoutFlaggingAndAnEndedDownloadRemovesOnlyItself) {
  std::ostringstream out;
  DownloadManager manager(out);
  const auto earlier = manager.enter("7");
  const auto later = manager.enter("7");
  EXPECT_FALSE(*earlier);
  EXPECT_EQ(manager.ids(), std::vector<std::string>{"7"});

  // The id matches the later download too; the flag passed along tells the two apart.
  manager.leave("7", earlier);  // the earlier one ends
  EXPECT_EQ(manager.ids(), std::vector<std::string>{"7"}) << "the later one is still registered";
  EXPECT_FALSE(*later) << "and keeps running";

  EXPECT_TRUE(manager.cancel("7"));
  EXPECT_TRUE(*later);
  EXPECT_TRUE(manager.ids().empty());
}

}  // namespace
}  // namespace tolmar
